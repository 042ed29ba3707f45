// Handing the foreground to another program's window; closing the dialogs of the own thread.
#pragma once

#include <windows.h>

namespace ZanWin {

constexpr int MaxPasses = 10;  // SetTopWindow gives up after this many passes

// Brings hwnd to the foreground, making mywnd the foreground window first in each pass so that
// the foreground is handed on by a window of the foreground process. Stops as soon as
// GetForegroundWindow() == hwnd after a pass, else after MaxPasses passes; reports nothing.
// hwnd 0: returns at once, no window is touched.
void SetTopWindow(HWND mywnd, HWND hwnd);

// Asks every dialog (and message box) of the calling thread to close, as its close box would:
// WM_CLOSE, which a dialog answers as Cancel. Returns how many there were; 0 when none is open.
// A dialog that has ended but whose modal loop has not returned yet still counts.
int CloseThreadDialogs();

}  // namespace ZanWin
