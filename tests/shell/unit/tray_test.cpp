// The tray icon as ZanTray::Icon owns it: its handle taken once from "Zanty.Exe", kept over a
// re-created notification area, destroyed with the icon whichever way it goes. Run in
// Zanty.exe's folder.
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

class TrayIcon : public testing::Test {
 protected:
  void SetUp() override {
    wnd = CreateWindowExA(0, "STATIC", "ZanTrayTest", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(wnd, nullptr);
  }
  void TearDown() override { DestroyWindow(wnd); }
  HWND wnd = nullptr;
};

TEST_F(TrayIcon, TheHandleIsTakenOnceAndDestroyedWithTheIcon) {
  ZanTray::Icon icon;
  EXPECT_EQ(icon.Handle(), nullptr) << "a handle before Add";
  icon.Add(wnd);
  const HICON handle = icon.Handle();
  ASSERT_NE(handle, nullptr) << "no second icon in Zanty.Exe of the current folder";
  ASSERT_TRUE(IsLiveIcon(handle));
  icon.Readd();  // as after TaskbarCreated
  icon.ShowTip(false);
  icon.ShowTip(true);
  EXPECT_EQ(icon.Handle(), handle) << "the same handle again, not a new extraction";
  EXPECT_TRUE(IsLiveIcon(handle));
  icon.Remove();
  EXPECT_EQ(icon.Handle(), nullptr);
  EXPECT_FALSE(IsLiveIcon(handle)) << "the handle outlived the icon";
  icon.Remove();  // a second removal finds nothing to do
  icon.Readd();   // nor does a re-add after the removal
  EXPECT_EQ(icon.Handle(), nullptr);
}

// Each way the icon can go, the handle goes with it: the end of the object, and a second Add,
// which replaces the first icon.
TEST_F(TrayIcon, NoHandleOutlivesItsIcon) {
  HICON first = nullptr;
  HICON second = nullptr;
  {
    ZanTray::Icon icon;
    icon.Add(wnd);
    first = icon.Handle();
    ASSERT_TRUE(IsLiveIcon(first));
    icon.Add(wnd);
    second = icon.Handle();
    ASSERT_TRUE(IsLiveIcon(second));
  }
  // The second handle may reuse the first one's value; two live handles never share one.
  EXPECT_FALSE(IsLiveIcon(first)) << "the first icon's handle outlived a second Add";
  EXPECT_FALSE(IsLiveIcon(second)) << "the handle outlived the object";
}

}  // namespace
