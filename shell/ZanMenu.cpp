#include "shell/ZanMenu.h"

#include <cstddef>

#include "protocol/ZanGen.h"
#include "text/ZanStrings.h"
#include "win/ZanGuard.h"

static_assert(offsetof(MENUITEMINFOA, hbmpItem) == ZanMenu::ItemInfoSize);

namespace ZanMenu {

namespace {

struct Entry {
  const char* text;
  UINT mask;
  UINT type;
  UINT state;
  UINT id;
};

constexpr UINT textMask = MIIM_ID | MIIM_TYPE | MIIM_DATA;
constexpr UINT stateMask = MIIM_STATE | MIIM_ID | MIIM_TYPE;

const char emptyText[] = "";

const Entry entries[ItemCount] = {
    {"Zanto beenden", textMask, MFT_STRING, 0, ZanGen::WM_Quit},
    {"Hilfe", textMask, MFT_STRING, 0, ZanGen::WM_Hilfe},
    {"Einstellungen", stateMask, MFT_STRING, MFS_ENABLED, ZanGen::WM_Opt},
    {emptyText, MIIM_TYPE, MFT_SEPARATOR, 0, 0},
    {"Umrechnen...", stateMask, MFT_STRING, MFS_DEFAULT, ZanGen::WM_Umrechnen},
};

constexpr UINT trackFlags = TPM_RETURNCMD | TPM_BOTTOMALIGN | TPM_RIGHTALIGN;

}  // namespace

void Empty(MENUITEMINFOA& item) {
  item = {};
  item.cbSize = ItemInfoSize;
  item.dwTypeData = const_cast<char*>(emptyText);
}

void ItemInfo(MENUITEMINFOA& item, int ind) {
  if (ind < 0 || ind >= ItemCount) return;
  const Entry& e = entries[ind];
  item.fMask = e.mask;
  item.fType = e.type;
  item.fState = e.state;
  item.wID = e.id;
  item.dwItemData = e.id;
  item.dwTypeData = const_cast<char*>(e.text);
  item.cch = static_cast<UINT>(ZanStrings::ApiLen(e.text));
}

void Init(HMENU& hm) {
  hm = CreatePopupMenu();
  MENUITEMINFOA empty;
  Empty(empty);
  for (int ind = 0; ind < ItemCount; ++ind) {
    MENUITEMINFOA item = empty;
    ItemInfo(item, ind);
    InsertMenuItemA(hm, static_cast<UINT>(ind), TRUE, &item);
  }
}

// A menu whose owner is not the foreground window stays open when the user clicks elsewhere, and
// its keys go to another program. The harmless message posted afterwards lets the menu's loop
// finish its switch; without it the next menu may close as soon as it opens.
int Show(HMENU hm, HWND wnd, POINT pt) {
  const ZanGuard::Guard guard;  // the menu's loop dispatches what is posted meanwhile
  SetForegroundWindow(wnd);
  int menuid = TrackPopupMenu(hm, trackFlags, pt.x, pt.y, 0, wnd, nullptr);
  PostMessageA(wnd, WM_NULL, 0, 0);
  return menuid;
}

}  // namespace ZanMenu
