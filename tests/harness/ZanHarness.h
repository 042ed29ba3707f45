// Window and clipboard helpers for the test programs that look at a running Zanty.exe, its
// dialogs and the desktop from another process.
#pragma once

#include <windows.h>

#include <string>

namespace ZanHarness {

// --- the clipboard ---

// The clipboard's CF_TEXT, as any program reads it: "Betrag: 1.234,56 DM".
// False, with text "", when the clipboard cannot be opened or holds no text.
bool ReadClipboard(std::string& text);

// Empties the clipboard, which the caller holds open, and puts text on it as CF_TEXT.
// False when the memory or SetClipboardData fails.
bool PutText(const char* text);

// Opens the clipboard with an owner window of this process, puts text on it, closes it.
// (Without an owner SetClipboardData fails after EmptyClipboard.) False when any step fails.
bool WriteClipboard(const char* text);

// A message-only window of this process, to own the clipboard; null when none can be made.
HWND OwnerWindow();

// --- windows and processes ---

// The window "ZZ" of the running Zanty.exe (of the first, when several run); null when none.
HWND Zanty();

// Whether the notification area holds the icon uID 0 of window wnd. Asks the shell to change
// nothing in it (NIM_MODIFY with no flags), which fails for an icon that is not there.
bool IconShown(HWND wnd);

// Whether window wnd belongs to process pid.
bool OwnedBy(HWND wnd, DWORD pid);

// Dispatches the messages of this thread's windows until WM_QUIT; its exit code.
int DispatchMessages();

// The window's text, converted to UTF-8; "" for none.
std::string WindowText(HWND wnd);

// --- time ---

// The performance counter, which all processes of the machine share.
LONGLONG Now();

// Milliseconds between two readings of Now(): Millis(Now() - start).
double Millis(LONGLONG ticks);

// Polls done() every 50 ms until it holds or ms milliseconds have passed; its last answer.
template <typename Done>
bool WaitUntil(DWORD ms, Done done) {
  for (LONGLONG start = Now();; Sleep(50)) {
    if (done()) return true;
    if (Millis(Now() - start) >= ms) return false;
  }
}

}  // namespace ZanHarness
