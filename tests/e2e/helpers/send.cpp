// Posts a request to a running Zanty.exe, as an outside sender does.
//   zan-send LPARAM [WPARAM]   WM_MyMess with these values; WPARAM is a number, or @TITLE for
//                              the top-level window of that title, or @@TITLE for its first child
//   zan-send close             WM_CLOSE
// The target is the window "ZZ"; -w HWND as first arguments names one of several.
// Exit code 0 when the message was posted.
#include <windows.h>

#include <cstdlib>
#include <cstring>

#include "shell/ZanGen.h"

namespace {

UINT_PTR Number(const char* text) { return std::strtoul(text, nullptr, 0); }

// "@TITLE", "@@TITLE" or a number; false when no such window exists.
bool WindowParam(const char* text, WPARAM& value) {
  if (text[0] != '@') {
    value = Number(text);
    return true;
  }
  bool child = text[1] == '@';
  HWND wnd = FindWindowA(nullptr, text + (child ? 2 : 1));
  if (wnd != nullptr && child) wnd = GetWindow(wnd, GW_CHILD);
  value = reinterpret_cast<WPARAM>(wnd);
  return wnd != nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  int arg = 1;
  HWND zz = FindWindowA("ZZ", "ZZ");
  if (argc > 3 && std::strcmp(argv[1], "-w") == 0) {
    zz = reinterpret_cast<HWND>(Number(argv[2]));
    arg = 3;
  }
  if (zz == nullptr || arg >= argc) return 1;
  if (std::strcmp(argv[arg], "close") == 0) return PostMessageA(zz, WM_CLOSE, 0, 0) ? 0 : 1;
  WPARAM wParam = 0;
  if (arg + 1 < argc && !WindowParam(argv[arg + 1], wParam)) return 1;
  return PostMessageA(zz, ZanGen::WM_MyMess, wParam, Number(argv[arg])) ? 0 : 1;
}
