// Drives a running Zanty.exe from another process for the fault tests.
//   zan-drive alive MS        whether the program answers a sent message within MS ms; prints
//                             the time it took ("answered 3 ms"); exit code 1 when it did not
//   zan-drive icon            exit code 0 when the program's icon is in the notification area
//   zan-drive flood N [TITLE] posts a hotkey request for the window TITLE, if given, then N
//                             requests of every kind one after another; prints how many went out
//   zan-drive close TITLE     posts WM_CLOSE to the window TITLE and waits until it is gone
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "shell/ZanGen.h"
#include "tests/robust/Probe.h"

namespace {

constexpr DWORD closeTimeout = 10000;

int Alive(HWND zz, DWORD ms) {
  LONGLONG start = Probe::Now();
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutA(zz, WM_NULL, 0, 0, SMTO_NORMAL, ms, &result)) return 1;
  std::printf("answered %.0f ms\n", Probe::Millis(Probe::Now() - start));
  return 0;
}

// Every notification the program knows: pointer, buttons, double click, quit, settings, hotkey.
const LPARAM floodCodes[] = {WM_MOUSEMOVE,    WM_LBUTTONDOWN,  WM_LBUTTONUP,
                             WM_LBUTTONDBLCLK, WM_RBUTTONDOWN, WM_RBUTTONUP,
                             ZanGen::WM_Quit,  ZanGen::WM_Opt, ZanGen::WM_HK_Chg};

int Flood(HWND zz, long count, HWND target) {
  if (target != nullptr && !PostMessageA(zz, ZanGen::WM_MyMess, reinterpret_cast<WPARAM>(target),
                                         ZanGen::WM_HK_Chg)) {
    return 1;
  }
  long posted = 0;
  for (long i = 0; i < count; ++i) {
    LPARAM code = floodCodes[i % std::size(floodCodes)];
    if (PostMessageA(zz, ZanGen::WM_MyMess, reinterpret_cast<WPARAM>(target), code)) ++posted;
  }
  std::printf("%ld posted\n", posted);
  return posted == count ? 0 : 1;
}

int Close(const char* title) {
  HWND wnd = FindWindowA(nullptr, title);
  if (wnd == nullptr || !PostMessageA(wnd, WM_CLOSE, 0, 0)) return 1;
  for (DWORD waited = 0; IsWindow(wnd); waited += 10) {
    if (waited >= closeTimeout) return 1;
    Sleep(10);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const char* what = argv[1];
  if (std::strcmp(what, "close") == 0) return argc > 2 ? Close(argv[2]) : 2;
  HWND zz = Probe::Zanty();
  if (zz == nullptr) return 1;
  if (std::strcmp(what, "icon") == 0) return Probe::IconShown(zz) ? 0 : 1;
  if (argc < 3) return 2;
  if (std::strcmp(what, "alive") == 0) return Alive(zz, std::strtoul(argv[2], nullptr, 10));
  if (std::strcmp(what, "flood") == 0) {
    HWND target = argc > 3 ? FindWindowA(nullptr, argv[3]) : nullptr;
    if (argc > 3 && target == nullptr) return 1;
    return Flood(zz, std::strtol(argv[2], nullptr, 10), target);
  }
  return 2;
}
