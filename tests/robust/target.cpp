// A target window that misbehaves with the clipboard when it gets its copy keystroke (Ctrl+C):
//   zan-target TITLE TEXT hold MS      opens the clipboard and keeps it open MS ms, unchanged
//   zan-target TITLE TEXT copyhold MS  puts TEXT on the clipboard and keeps it open MS ms more
//   zan-target TITLE TEXT copyquit     puts TEXT on the clipboard and ends at once
//   zan-target TITLE TEXT render MS    offers TEXT as CF_TEXT and CF_UNICODETEXT, both rendered
//                                      only when asked (WM_RENDERFORMAT), each after MS ms
//   zan-target TITLE TEXT destroy MS   puts TEXT on the clipboard and, when the next program
//                                      empties it, answers WM_DESTROYCLIPBOARD only after MS ms
//   zan-target TITLE TEXT late MS      puts TEXT on the clipboard MS ms after the keystroke, as
//                                      an office program with a large document does
//   zan-target TITLE TEXT nul          puts TEXT on the clipboard as CF_UNICODETEXT, each "|" in
//                                      it a 0 character, as a document that holds one copies it
//   zan-target - - sendquit            sends Zanty.exe the quit request as its installer does
//                                      (SendMessageTimeout, 1 s) and ends: exit code 0 when
//                                      answered
// Prints "held" once it holds the clipboard and "released" when it lets it go; render prints
// "copy QPC FREQ" (the performance counter and its frequency) at the copy keystroke, then
// "offered", and "render FORMAT" and "rendered FORMAT" around each rendering; destroy prints
// "owner" once its text is on the clipboard and "destroy" when asked to let it go; late prints
// "copied" once its text is there.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "protocol/ZanGen.h"
#include "tests/harness/ZanHarness.h"

namespace {

enum class Mode { hold, copyhold, copyquit, render, destroy, late, nul, sendquit };

constexpr UINT_PTR lateTimer = 1;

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

void SayCounter() {
  LARGE_INTEGER now, freq;
  QueryPerformanceCounter(&now);
  QueryPerformanceFrequency(&freq);
  std::printf("copy %lld %lld\n", static_cast<long long>(now.QuadPart), static_cast<long long>(freq.QuadPart));
  std::fflush(stdout);
}

void SayFormat(const char* what, UINT format) {
  std::printf("%s %u\n", what, format);
  std::fflush(stdout);
}

// Both text formats on offer, their data made only when a reader asks for it.
void Offer(HWND wnd) {
  SayCounter();
  if (!OpenClipboard(wnd)) return;
  EmptyClipboard();
  SetClipboardData(CF_TEXT, nullptr);
  SetClipboardData(CF_UNICODETEXT, nullptr);
  CloseClipboard();
  Say("offered");
}

// The data of format, 8-bit or 16-bit text.
HGLOBAL Rendered(UINT format) {
  const int chars = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  const SIZE_T size = format == CF_UNICODETEXT ? chars * sizeof(wchar_t) : std::strlen(text) + 1;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
  if (block == nullptr) return nullptr;
  void* data = GlobalLock(block);
  if (format == CF_UNICODETEXT) {
    MultiByteToWideChar(CP_ACP, 0, text, -1, static_cast<wchar_t*>(data), chars);
  } else {
    std::memcpy(data, text, size);
  }
  GlobalUnlock(block);
  return block;
}

void Render(UINT format) {
  SayFormat("render", format);
  Sleep(holdTime);
  if (HGLOBAL block = Rendered(format); block != nullptr && SetClipboardData(format, block) == nullptr) {
    GlobalFree(block);
  }
  SayFormat("rendered", format);
}

// The late copy, when its timer is due.
void CopyLate(HWND wnd) {
  KillTimer(wnd, lateTimer);
  if (!OpenClipboard(wnd)) return;
  ZanHarness::PutText(text);
  CloseClipboard();
  Say("copied");
}

// TEXT as 16-bit text with its "|" as 0 characters, and the terminator.
void CopyWithNul(HWND wnd) {
  if (!OpenClipboard(wnd)) return;
  EmptyClipboard();
  HGLOBAL block = Rendered(CF_UNICODETEXT);
  const int chars = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);  // the terminator too
  if (wchar_t* p = block != nullptr ? static_cast<wchar_t*>(GlobalLock(block)) : nullptr) {
    for (int i = 0; i + 1 < chars; ++i) p[i] = p[i] == L'|' ? 0 : p[i];
    GlobalUnlock(block);
  }
  if (block != nullptr && SetClipboardData(CF_UNICODETEXT, block) == nullptr) GlobalFree(block);
  CloseClipboard();
  Say("copied");
}

void OnCopy(HWND wnd) {
  if (mode == Mode::render) return Offer(wnd);
  if (mode == Mode::nul) return CopyWithNul(wnd);
  if (mode == Mode::late) {
    SetTimer(wnd, lateTimer, holdTime, nullptr);
    return;
  }
  if (!OpenClipboard(wnd)) return;
  if (mode != Mode::hold) ZanHarness::PutText(text);
  if (mode == Mode::destroy) {
    CloseClipboard();
    Say("owner");
    return;
  }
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
    case WM_TIMER:
      if (wParam == lateTimer && lParam == 0) CopyLate(wnd);
      return 0;
    case WM_RENDERFORMAT:
      Render(static_cast<UINT>(wParam));
      return 0;
    case WM_DESTROYCLIPBOARD:
      if (mode == Mode::destroy) {
        Say("destroy");
        Sleep(holdTime);
      }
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
  } else if (std::strcmp(name, "render") == 0) {
    mode = Mode::render;
  } else if (std::strcmp(name, "destroy") == 0) {
    mode = Mode::destroy;
  } else if (std::strcmp(name, "late") == 0) {
    mode = Mode::late;
  } else if (std::strcmp(name, "nul") == 0) {
    mode = Mode::nul;
  } else if (std::strcmp(name, "sendquit") == 0) {
    mode = Mode::sendquit;
  } else {
    return false;
  }
  return true;
}

// As the installer asks a running Zanty.exe to quit.
int SendQuit() {
  HWND zanty = ZanHarness::Zanty();
  DWORD_PTR result = 0;
  const bool answered = zanty != nullptr && SendMessageTimeoutA(zanty, ZanGen::WM_TrayOrRequest, 0, ZanGen::WM_Quit,
                                                                SMTO_NORMAL, 1000, &result) != 0;
  Say(answered ? "answered" : "no answer");
  return answered ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4 || !ReadMode(argv[3])) return 2;
  text = argv[2];
  holdTime = argc > 4 ? std::strtoul(argv[4], nullptr, 10) : 0;
  if (mode == Mode::sendquit) return SendQuit();
  HWND wnd = OpenWindow(argv[1]);
  if (wnd == nullptr) return 1;
  ShowWindow(wnd, SW_SHOW);
  SetForegroundWindow(wnd);
  return ZanHarness::DispatchMessages();
}
