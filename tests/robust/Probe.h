// Looks at a running Zanty.exe and its icon from another process, and reads the clock that
// the test double stamps its calls with.
#pragma once

#include <windows.h>

namespace Probe {

// The window "ZZ" of the running Zanty.exe; null when none runs.
HWND Zanty();

// Whether the notification area holds the icon uID 0 of window wnd. Asks the shell to change
// nothing in it (NIM_MODIFY with no flags), which fails for an icon that is not there.
bool IconShown(HWND wnd);

// Whether window wnd belongs to process pid.
bool OwnedBy(HWND wnd, DWORD pid);

// The performance counter, which all processes of the machine share.
LONGLONG Now();

// Milliseconds between two readings of Now(): Millis(Now() - start).
double Millis(LONGLONG ticks);

}  // namespace Probe
