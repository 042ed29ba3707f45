#include "shell/ZanWin.h"

namespace ZanWin {

namespace {

void BringForward(HWND wnd) {
  SetForegroundWindow(wnd);
  BringWindowToTop(wnd);
  SetActiveWindow(wnd);
}

}  // namespace

void SetTopWindow(HWND mywnd, HWND hwnd) {
  if (hwnd == nullptr) return;
  for (int pass = 1; pass <= MaxPasses; ++pass) {
    BringForward(mywnd);
    BringForward(hwnd);
    if (GetForegroundWindow() == hwnd) return;
  }
}

}  // namespace ZanWin
