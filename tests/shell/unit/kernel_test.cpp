// The hidden window as ZanKernel::Init creates it, and Init's report when creation fails.
#include <gtest/gtest.h>

#include <string>

#include "shell/ZanKernel.h"

namespace {

bool refuse;  // the window procedure refuses WM_NCCREATE: window creation fails

LRESULT CALLBACK TestProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE && refuse) return FALSE;
  return DefWindowProcA(wnd, msg, wParam, lParam);
}

TEST(ZanKernel, InitCreatesTheHiddenWindowZZ) {
  ZanKernel::MsgHandler = TestProc;
  refuse = false;
  ASSERT_TRUE(ZanKernel::Init());
  HWND wnd = ZanKernel::mainWnd;
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(ZanKernel::instance, GetModuleHandleA(nullptr));
  char text[16] = "";
  GetClassNameA(wnd, text, sizeof text);
  EXPECT_EQ(std::string(text), "ZZ");
  GetWindowTextA(wnd, text, sizeof text);
  EXPECT_EQ(std::string(text), "ZZ");
  EXPECT_FALSE(IsWindowVisible(wnd));
  LONG style = GetWindowLongA(wnd, GWL_STYLE);
  EXPECT_EQ(style & WS_OVERLAPPEDWINDOW, WS_OVERLAPPEDWINDOW);
  EXPECT_EQ(style & WS_VISIBLE, 0);
  EXPECT_EQ(GetWindowLongA(wnd, GWL_EXSTYLE) & WS_EX_APPWINDOW, 0);
  RECT rect = {};
  GetWindowRect(wnd, &rect);
  EXPECT_EQ(rect.right - rect.left, 160);
  EXPECT_EQ(rect.bottom - rect.top, 120);
  EXPECT_EQ(reinterpret_cast<WNDPROC>(GetClassLongPtrA(wnd, GCLP_WNDPROC)), TestProc);
  EXPECT_EQ(GetClassLongA(wnd, GCL_STYLE), static_cast<DWORD>(CS_VREDRAW | CS_HREDRAW));
  DestroyWindow(wnd);
}

TEST(ZanKernel, InitReportsAWindowThatCannotBeCreated) {
  ZanKernel::MsgHandler = TestProc;
  refuse = true;
  EXPECT_FALSE(ZanKernel::Init());
  EXPECT_EQ(ZanKernel::mainWnd, nullptr);
  refuse = false;
}

}  // namespace
