// Constants shared by the program's modules and by the programs that send it requests.
#pragma once

#include "text/ZanStrings.h"

// <windows.h> defines WM_USER as a macro; keep it out of the way whichever comes first.
#pragma push_macro("WM_USER")
#undef WM_USER

namespace ZanGen {

// Class and title of the program's hidden window, which receives the requests.
constexpr char ClassName[] = "ZZ";

constexpr int WM_USER = 0x400;  // the platform's first private message number

// Menu command identifiers; WM_Quit and WM_Opt are also request codes in WM_MyMess.
constexpr int WM_Quit = WM_USER + 1;       // "Zanto beenden"
constexpr int WM_Hilfe = WM_USER + 2;      // "Hilfe"
constexpr int WM_Umrechnen = WM_USER + 3;  // "Umrechnen..."
constexpr int WM_Opt = WM_USER + 4;        // "Einstellungen"

// Request code of the conversion hotkey; its wParam is the window to copy from.
constexpr int WM_HK_Chg = WM_USER + 9;

// The private message: tray notifications (mouse message in lParam) and outside requests.
constexpr int WM_MyMess = WM_USER + 10;

// Name of the registered message with which the installer and the uninstaller end every
// running program, whatever it is doing: its dialogs and its menu are closed, then it ends as
// the quit request ends it. Answered with 1.
constexpr char EndForUpdate[] = "Zanto.EndForUpdate";

// Capacity, terminator included, of the strings that carry captured and formatted text.
using ZanStrings::MaxStrLen;

}  // namespace ZanGen

#pragma pop_macro("WM_USER")
