/*
 * Hands the foreground over in repeated passes until Windows reports the target window there, and
 * closes dialogs by enumerating the calling thread's windows with a callback that counts through a
 * pointer to its caller's local.
 */
#include "shell/ZanWin.h"

namespace ZanWin {

namespace {

void BringForward(HWND wnd) {
  SetForegroundWindow(wnd);
  BringWindowToTop(wnd);
  SetActiveWindow(wnd);
}

constexpr char dialogClass[] = "#32770";  // the class of every dialog and message box

BOOL CALLBACK CloseIfDialog(HWND wnd, LPARAM count) {
  // Eight bytes, one more than "#32770" and its NUL, so a longer name such as "#327701" is not cut
  // down to a match.
  char name[sizeof dialogClass + 1] = {};
  if (GetClassNameA(wnd, name, sizeof name) == 0 || lstrcmpA(name, dialogClass) != 0) return TRUE;
  ++*reinterpret_cast<int*>(count);
  SendMessageA(wnd, WM_CLOSE, 0, 0);
  return TRUE;
}

}  // namespace

int CloseThreadDialogs() {
  int count = 0;
  EnumThreadWindows(GetCurrentThreadId(), CloseIfDialog, reinterpret_cast<LPARAM>(&count));
  return count;
}

void SetTopWindow(HWND mywnd, HWND hwnd) {
  if (hwnd == nullptr) return;
  for (int pass = 1; pass <= MaxPasses; ++pass) {
    BringForward(mywnd);
    BringForward(hwnd);
    if (GetForegroundWindow() == hwnd) return;
  }
}

}  // namespace ZanWin
