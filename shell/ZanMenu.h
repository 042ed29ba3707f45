// The icon's popup menu: five entries, built once at start-up.
//   0 "Zanto beenden" (WM_Quit)   1 "Hilfe" (WM_Hilfe)   2 "Einstellungen" (WM_Opt)
//   3 separator                    4 "Umrechnen..." (WM_Umrechnen, default entry, drawn bold)
#pragma once

#include <windows.h>

namespace ZanMenu {

constexpr int ItemCount = 5;
constexpr UINT ItemInfoSize = 44;  // MENUITEMINFOA without the hbmpItem field

// item := cbSize ItemInfoSize, every other field 0, the text pointer aimed at "".
void Empty(MENUITEMINFOA& item);

// Fills item, made by Empty, for position ind: ind 4 -> text "Umrechnen...", cch 12,
// fMask MIIM_STATE|MIIM_ID|MIIM_TYPE, fState MFS_DEFAULT, wID WM_Umrechnen.
// ind outside 0..4: item is left as it is.
void ItemInfo(MENUITEMINFOA& item, int ind);

// Creates the popup menu into hm and inserts the five entries by position.
void Init(HMENU& hm);

// Shows hm with its bottom right corner at pt, owned by wnd, until it closes; wnd is made the
// foreground window first and stays it afterwards.
// Returns the chosen entry's command identifier, 0 when closed without a choice.
int Show(HMENU hm, HWND wnd, POINT pt);

}  // namespace ZanMenu
