// The tray icon's handle as ZanTray holds it: taken once from "Zanty.Exe", kept over a
// re-created notification area, destroyed when the icon is removed. Run in Zanty.exe's folder.
#include <gtest/gtest.h>

#include "shell/ZanTray.h"

namespace {

// Whether icon is a live icon handle.
bool IsLiveIcon(HICON icon) {
  ICONINFO info = {};
  if (!GetIconInfo(icon, &info)) return false;
  if (info.hbmMask != nullptr) DeleteObject(info.hbmMask);
  if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
  return true;
}

TEST(ZanTray, TheIconHandleIsTakenOnceAndDestroyedWithTheIcon) {
  HWND wnd = CreateWindowExA(0, "STATIC", "ZanTrayTest", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(wnd, nullptr);
  ZanTray::Append(wnd);
  const HICON icon = ZanTray::lpData.hIcon;
  ASSERT_NE(icon, nullptr) << "no second icon in Zanty.Exe of the current folder";
  ASSERT_TRUE(IsLiveIcon(icon));
  ZanTray::Restore();  // as after TaskbarCreated
  EXPECT_EQ(ZanTray::lpData.hIcon, icon) << "the same handle again, not a new extraction";
  ZanTray::Delete();
  EXPECT_EQ(ZanTray::lpData.hIcon, nullptr);
  EXPECT_FALSE(IsLiveIcon(icon)) << "the handle outlived the icon";
  DestroyWindow(wnd);
}

}  // namespace
