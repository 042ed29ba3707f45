// The popup menu as Windows holds it after ZanMenu::Init: entries, identifiers, default entry.
#include <gtest/gtest.h>

#include <string>

#include "protocol/ZanGen.h"
#include "shell/ZanMenu.h"

namespace {

struct Expected {
  const char* text;  // "" for the separator
  UINT id;
  bool separator;
  bool isDefault;
};

const Expected entries[] = {
    {"Zanto beenden", ZanGen::WM_Quit, false, false},
    {"Hilfe", ZanGen::WM_Hilfe, false, false},
    {"Einstellungen", ZanGen::WM_Opt, false, false},
    {"", 0, true, false},
    {"Umrechnen...", ZanGen::WM_Umrechnen, false, true},
};

TEST(ZanMenu, InitBuildsTheFiveEntriesInOrder) {
  HMENU menu = nullptr;
  ZanMenu::Init(menu);
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(GetMenuItemCount(menu), 5);
  for (int pos = 0; pos < 5; ++pos) {
    const Expected& want = entries[pos];
    char text[64] = "";
    MENUITEMINFOA info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_ID | MIIM_FTYPE | MIIM_STATE | MIIM_STRING;
    info.dwTypeData = text;
    info.cch = sizeof text;
    ASSERT_TRUE(GetMenuItemInfoA(menu, pos, TRUE, &info)) << "position " << pos;
    EXPECT_EQ(std::string(text), want.text) << "position " << pos;
    EXPECT_EQ((info.fType & MFT_SEPARATOR) != 0, want.separator) << "position " << pos;
    EXPECT_EQ((info.fState & MFS_DEFAULT) != 0, want.isDefault) << "position " << pos;
    EXPECT_EQ((info.fState & MFS_DISABLED) != 0, false) << "position " << pos;
    if (!want.separator) {
      EXPECT_EQ(info.wID, want.id) << "position " << pos;
    }
  }
  // The default entry is what the platform draws bold and what a double click would choose.
  EXPECT_EQ(GetMenuDefaultItem(menu, TRUE, 0), 4u);
  DestroyMenu(menu);
}

TEST(ZanMenu, ItemInfoFillsTheOldRecordSize) {
  const UINT lengths[] = {13, 5, 13, 0, 12};
  for (int ind = 0; ind < 5; ++ind) {
    MENUITEMINFOA item;
    ZanMenu::Empty(item);
    ZanMenu::ItemInfo(item, ind);
    EXPECT_EQ(item.cbSize, 44u) << "position " << ind;
    EXPECT_EQ(item.cch, lengths[ind]) << "position " << ind;
    EXPECT_EQ(std::string(item.dwTypeData), entries[ind].text) << "position " << ind;
  }
}

TEST(ZanMenu, ItemInfoOutsideTheFivePositionsLeavesTheRecord) {
  for (int ind : {-1, 5, 100}) {
    MENUITEMINFOA item;
    ZanMenu::Empty(item);
    ZanMenu::ItemInfo(item, ind);
    EXPECT_EQ(item.fMask, 0u) << "position " << ind;
    EXPECT_EQ(item.wID, 0u) << "position " << ind;
    EXPECT_EQ(std::string(item.dwTypeData), "") << "position " << ind;
  }
}

}  // namespace
