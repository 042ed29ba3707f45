// A target window that misbehaves with the clipboard when it gets its copy keystroke (Ctrl+C):
//   zan-target TITLE TEXT hold MS      opens the clipboard and keeps it open MS ms, unchanged
//   zan-target TITLE TEXT copyhold MS  puts TEXT on the clipboard and keeps it open MS ms more
//   zan-target TITLE TEXT copyquit     puts TEXT on the clipboard and ends at once
// Prints "held" once it holds the clipboard and "released" when it lets it go.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tests/harness/ZanHarness.h"

namespace {

enum class Mode { hold, copyhold, copyquit };

Mode mode;
const char* text;
DWORD holdTime;

constexpr WPARAM ctrlC = 3;  // the character that Ctrl+C types
// Clear of the notification area's window at the top left.
constexpr int left = 300, top = 300, width = 420, height = 80;

void Say(const char* what) {
  std::printf("%s\n", what);
  std::fflush(stdout);
}

void OnCopy(HWND wnd) {
  if (!OpenClipboard(wnd)) return;
  if (mode != Mode::hold) ZanHarness::PutText(text);
  if (mode != Mode::copyquit) {
    Say("held");
    Sleep(holdTime);
  }
  CloseClipboard();
  Say("released");
  if (mode == Mode::copyquit) DestroyWindow(wnd);
}

LRESULT CALLBACK TargetProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CHAR:
      if (wParam == ctrlC) OnCopy(wnd);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcA(wnd, msg, wParam, lParam);
}

HWND OpenWindow(const char* title) {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = TargetProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = "ZanTarget";
  RegisterClassA(&wc);
  return CreateWindowExA(0, wc.lpszClassName, title, WS_OVERLAPPEDWINDOW, left, top, width,
                         height, nullptr, nullptr, wc.hInstance, nullptr);
}

bool ReadMode(const char* name) {
  if (std::strcmp(name, "hold") == 0) {
    mode = Mode::hold;
  } else if (std::strcmp(name, "copyhold") == 0) {
    mode = Mode::copyhold;
  } else if (std::strcmp(name, "copyquit") == 0) {
    mode = Mode::copyquit;
  } else {
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4 || !ReadMode(argv[3])) return 2;
  text = argv[2];
  holdTime = argc > 4 ? std::strtoul(argv[4], nullptr, 10) : 0;
  HWND wnd = OpenWindow(argv[1]);
  if (wnd == nullptr) return 1;
  ShowWindow(wnd, SW_SHOW);
  SetForegroundWindow(wnd);
  return ZanHarness::DispatchMessages();
}
