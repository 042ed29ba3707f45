// The conversion hotkey sender.
//
// When the library is loaded, Start creates one thread of the library; DllMain does nothing
// else. That thread owns a message-only window, registers the hotkey from the settings
// (RegisterHotKey, default Ctrl+Alt+U) and runs its own message loop. On
// WM_HOTKEY it notes the foreground window and waits, polling GetAsyncKeyState every 10 ms,
// until every key of the hotkey is released, so that the program's synthetic Ctrl+C does not
// arrive as Ctrl+Alt+C; then it drops the hotkey messages that arrived meanwhile and posts
//   WM_TrayOrRequest, wParam = that foreground window, lParam = WM_HK_Chg
// to the window of class "ZZ" that belongs to this process. Held for 3 s: one request after the
// release, none for the key repeat. Held for 10 s or longer: no request at all.
// Without a "ZZ" window nothing is posted.
//
// Only this process changes the hotkey: the calls below hand their request to the thread
// through memory of the process and an event, never through a window message. The window
// takes nothing but the registered hotkey's WM_HOTKEY; a message from another process (a
// change code, WM_CLOSE, WM_QUIT, a timer) changes nothing.
#pragma once

#include "converter/ZanSettings.h"

namespace ZanHotkey {

// Starts the sender thread; called from DLL_PROCESS_ATTACH only.
void Start();

// Whether the hotkey in force is registered. False also when the thread is not running.
bool IsRegistered();

// Gives the hotkey up until Resume, so that its keys reach the settings dialog's field
// instead of starting a capture.
void Pause();

// Registers the hotkey in force again after Pause; does nothing without a Pause.
void Resume();

// Registers `hk` in place of the hotkey in force, which ends a Pause. False when `hk` cannot be
// registered (for example because another program holds it) or the thread is not running;
// then nothing changes: the hotkey in force stays it, registered or paused as before.
bool Change(ZanSettings::Hotkey hk);

// Takes the last successful Change back: the hotkey in force before it is in force again,
// registered or paused as it was. For a change that could not be saved.
void Undo();

}  // namespace ZanHotkey
