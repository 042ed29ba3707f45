// The conversion hotkey sender.
//
// When the library is loaded, Start creates one thread of the library; DllMain does nothing
// else. That thread owns a message-only window, registers the hotkey from the settings
// (RegisterHotKey, default Ctrl+Alt+U) and runs its own message loop. On WM_HOTKEY it notes
// the foreground window, waits until every key of the hotkey is released (GetAsyncKeyState,
// polled every 10 ms, at most 1 s) so that the program's synthetic Ctrl+C does not arrive as
// Ctrl+Alt+C, drops hotkey messages that arrived meanwhile, and posts
//   WM_MyMess, wParam = that foreground window, lParam = WM_HK_Chg
// to the window of class "ZZ" that belongs to this process. Without such a window nothing is
// posted.
//
// The settings dialog changes the hotkey through this thread (a message sent to its window),
// so a change takes effect at once and a hotkey taken by another program is known at once.
#pragma once

#include "converter/ZanSettings.h"

namespace ZanHotkey {

// Starts the sender thread; called from DLL_PROCESS_ATTACH only.
void Start();

// Whether the hotkey from the settings is registered. Waits up to 2 s for the thread to come
// up; false also when it never does.
bool IsRegistered();

// Replaces the registered hotkey by `hk`. False when `hk` cannot be registered (for example
// because another program holds it) or the thread is not running; the hotkey that was
// registered before then stays registered.
bool Change(ZanSettings::Hotkey hk);

}  // namespace ZanHotkey
