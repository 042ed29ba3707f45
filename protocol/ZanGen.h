// The protocol of Zanty.exe, Zanto.dll, their threads and the programs that send them requests:
// every private message, request code, registered message name and window class, each named
// once here. The build writes these constants out for the installer (ZanGen.nsh) and the test
// scripts (ZanGen.sh) from the lines as they stand, one constant a line in one of the forms
//   constexpr int NAME = WM_USER + n;   or WM_APP + n
//   constexpr char NAME[] = "text";     or wchar_t and L"text"
// and refuses a line of another form (protocol/CMakeLists.txt). No two messages share a value
// (tests/unit/ZanGenTest.cpp).
#pragma once

#include "text/ZanStrings.h"

// <windows.h> defines WM_USER and WM_APP as macros; keep them out of the way whichever comes first.
#pragma push_macro("WM_USER")
#pragma push_macro("WM_APP")
#undef WM_USER
#undef WM_APP

namespace ZanGen {

constexpr int WM_USER = 0x400;  // the platform's first private message number
constexpr int WM_APP = 0x8000;  // the platform's first private message number of an application

// --- Zanty.exe ---

// Class and title of the program's hidden window, which receives the requests.
constexpr char ClassName[] = "ZZ";

// The one private message of the hidden window. The notification area sends it for the icon,
// with the mouse message in lParam (WM_MOUSEMOVE, WM_LBUTTONUP, WM_RBUTTONUP...); other
// programs send it with a request code in lParam (WM_Quit, WM_Opt, WM_HK_Chg).
constexpr int WM_TrayOrRequest = WM_USER + 10;

// Request codes in WM_TrayOrRequest. The quit and settings requests carry the command
// identifiers of the menu entries that do the same.
constexpr int WM_Quit = WM_USER + 1;    // quit, as "Zanto beenden"
constexpr int WM_Opt = WM_USER + 4;     // the settings dialog, as "Einstellungen"
constexpr int WM_HK_Chg = WM_USER + 9;  // the conversion hotkey; wParam: the window to copy from

// Command identifiers of the menu entries that no request carries.
constexpr int WM_Hilfe = WM_USER + 2;      // "Hilfe"
constexpr int WM_Umrechnen = WM_USER + 3;  // "Umrechnen..."

// Name of the registered message with which the installer and the uninstaller end every
// running program, whatever it is doing: its dialogs and its menu are closed, then it ends as
// the quit request ends it. Answered with 1.
constexpr char EndForUpdate[] = "Zanto.EndForUpdate";

// --- Zanto.dll ---

// Posted to a dialog when its DPI has changed, after the system has rescaled it: what is measured
// in pixels follows.
constexpr int WM_DPI_FOLLOW = WM_APP + 1;

// Posted by a dialog to itself in WM_INITDIALOG: once it is shown it takes the foreground.
constexpr int WM_COME_FORWARD = WM_APP + 2;

// The message-only window of the hotkey thread, which registers the hotkey and receives it.
constexpr char HotkeyClass[] = "ZantoHotkey";

// --- the clipboard threads of ZanClip (both binaries) ---

// The clipboard owner's message-only window, which answers for the text the program put there.
constexpr char ClipOwnerClass[] = "ZanClipOwner";

// Sent to the clipboard owner. wParam: the token of the write, which waits in memory of the
// owner's module (ZanGuard::Slots); a token the module did not hand out is dropped with result
// 0. Result 1 when every block was taken.
constexpr int WM_PutText = WM_APP + 3;

// The clipboard reader's message-only window, with which the reading thread opens the clipboard.
constexpr char ClipReaderClass[] = "ZanClipReader";

// Capacity, terminator included, of the strings that carry captured and formatted text.
using ZanStrings::MaxStrLen;

}  // namespace ZanGen

#pragma pop_macro("WM_APP")
#pragma pop_macro("WM_USER")
