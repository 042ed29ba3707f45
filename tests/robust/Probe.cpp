/*
 * Finds a window by class and title, checks its icon and owning process, and turns performance
 * counter ticks into milliseconds.
 */
#include "tests/robust/Probe.h"

#include <shellapi.h>

namespace Probe {

HWND Zanty() { return FindWindowA("ZZ", "ZZ"); }

bool IconShown(HWND wnd) {
  NOTIFYICONDATAA icon = {};
  icon.cbSize = NOTIFYICONDATAA_V1_SIZE;
  icon.hWnd = wnd;
  return Shell_NotifyIconA(NIM_MODIFY, &icon) != FALSE;
}

bool OwnedBy(HWND wnd, DWORD pid) {
  DWORD owner = 0;
  GetWindowThreadProcessId(wnd, &owner);
  return owner == pid;
}

LONGLONG Now() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}

double Millis(LONGLONG ticks) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  // With a frequency of 10,000,000 per second, 25,000 ticks give 2.5 ms.
  return 1000.0 * static_cast<double>(ticks) / static_cast<double>(frequency.QuadPart);
}

}  // namespace Probe
