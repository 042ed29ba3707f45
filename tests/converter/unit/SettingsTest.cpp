// The settings in the real registry of the test prefix: what is read back from stored,
// missing and damaged values.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "converter/ZanSettings.h"

namespace {

constexpr const wchar_t* KeyPath = L"Software\\Zanto";

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { RegDeleteKeyW(HKEY_CURRENT_USER, KeyPath); }
  void TearDown() override { RegDeleteKeyW(HKEY_CURRENT_USER, KeyPath); }

  static void Write(const wchar_t* name, DWORD type, const std::vector<std::uint8_t>& data) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, KeyPath, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExW(key, name, 0, type, data.data(), static_cast<DWORD>(data.size())), ERROR_SUCCESS);
    RegCloseKey(key);
  }
  static std::vector<std::uint8_t> Dword(DWORD v) {
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
            static_cast<std::uint8_t>(v >> 24)};
  }
};

TEST_F(SettingsTest, MissingKeyGivesDefaults) {
  const ZanSettings::Settings s = ZanSettings::Load();
  EXPECT_EQ(s.quelle, 2);
  EXPECT_EQ(s.hotkey.mods, static_cast<UINT>(MOD_CONTROL | MOD_ALT));
  EXPECT_EQ(s.hotkey.vk, static_cast<UINT>('U'));
  EXPECT_TRUE(s.restore);
}

// Saved as the one value, which the older values do not outweigh.
TEST_F(SettingsTest, SavedSettingsAreReadBack) {
  for (const bool restore : {false, true}) {
    RegDeleteKeyW(HKEY_CURRENT_USER, KeyPath);
    Write(L"Quelle", REG_DWORD, Dword(0));
    Write(L"Hotkey", REG_DWORD, Dword(0x0278));
    const ZanSettings::Settings saved = {11, {MOD_CONTROL | MOD_SHIFT, VK_F9}, restore};
    ASSERT_TRUE(ZanSettings::Save(saved));
    const ZanSettings::Settings s = ZanSettings::Load();
    EXPECT_EQ(s.quelle, 11);
    EXPECT_EQ(s.hotkey.mods, saved.hotkey.mods);
    EXPECT_EQ(s.hotkey.vk, saved.hotkey.vk);
    EXPECT_EQ(s.restore, restore);
  }
}

// The one value's parts, each read on its own: {value, quelle, hotkey, restore}; a value
// with bits beyond its parts counts as missing, and the older values are read.
TEST_F(SettingsTest, TheOneValueAndItsParts) {
  struct Case {
    DWORD value;
    int quelle;
    DWORD hotkey;
    bool restore;
  } cases[] = {{0x00020355, 2, 0x0355, true},  {0x010B054B, 11, 0x054B, false}, {0x00000278, 0, 0x0278, true},
               {0x000C0278, 2, 0x0278, true},  {0x01050243, 5, 0x0355, false}, {0x00030000, 3, 0x0355, true},
               {0x02000278, 1, 0x0343, true},  {0x80000278, 1, 0x0343, true}};
  for (const Case& c : cases) {
    RegDeleteKeyW(HKEY_CURRENT_USER, KeyPath);
    Write(L"Quelle", REG_DWORD, Dword(1));
    Write(L"Hotkey", REG_DWORD, Dword(0x0343));
    Write(L"Einstellungen", REG_DWORD, Dword(c.value));
    const ZanSettings::Settings s = ZanSettings::Load();
    EXPECT_EQ(s.quelle, c.quelle) << std::hex << "0x" << c.value;
    EXPECT_EQ(ZanSettings::Encode(s.hotkey), c.hotkey) << std::hex << "0x" << c.value;
    EXPECT_EQ(s.restore, c.restore) << std::hex << "0x" << c.value;
  }
  const ZanSettings::Settings s = {11, {MOD_ALT | MOD_SHIFT, 'K'}, false};
  EXPECT_EQ(ZanSettings::Pack(s), 0x010B054Bu);
}

struct StoredCase {
  const char* what;
  const wchar_t* name;
  DWORD type;
  std::vector<std::uint8_t> data;
  int quelle;         // expected
  DWORD hotkey;       // expected, encoded
};

TEST_F(SettingsTest, EachStoredValueIsReadOrFallsBackOnItsOwn) {
  const DWORD def = 0x0355;  // Ctrl+Alt+U
  const std::vector<StoredCase> cases = {
      {"source EUR", L"Quelle", REG_DWORD, Dword(0), 0, def},
      {"source FIM", L"Quelle", REG_DWORD, Dword(11), 11, def},
      {"source 12", L"Quelle", REG_DWORD, Dword(12), 2, def},
      {"source -1", L"Quelle", REG_DWORD, Dword(0xFFFFFFFF), 2, def},
      {"source as text", L"Quelle", REG_SZ, {'0', 0, 0, 0}, 2, def},
      {"source 2 bytes", L"Quelle", REG_BINARY, {0, 0}, 2, def},
      {"source 8 bytes", L"Quelle", REG_QWORD, {1, 0, 0, 0, 0, 0, 0, 0}, 2, def},
      {"hotkey Ctrl+F9", L"Hotkey", REG_DWORD, Dword(0x0278), 2, 0x0278},
      {"hotkey Alt+Shift+K", L"Hotkey", REG_DWORD, Dword(0x054B), 2, 0x054B},
      {"hotkey without modifier", L"Hotkey", REG_DWORD, Dword(0x0055), 2, def},
      {"hotkey Shift only", L"Hotkey", REG_DWORD, Dword(0x0455), 2, def},
      {"hotkey with Win", L"Hotkey", REG_DWORD, Dword(0x0B55), 2, def},
      {"hotkey without key", L"Hotkey", REG_DWORD, Dword(0x0300), 2, def},
      {"hotkey Ctrl+Ctrl", L"Hotkey", REG_DWORD, Dword(0x0211), 2, def},
      {"hotkey upper bits", L"Hotkey", REG_DWORD, Dword(0x10355), 2, def},
      {"hotkey as text", L"Hotkey", REG_SZ, {'U', 0, 0, 0}, 2, def},
      {"hotkey Ctrl+C", L"Hotkey", REG_DWORD, Dword(0x0243), 2, def},
      {"hotkey Ctrl+Shift+Z", L"Hotkey", REG_DWORD, Dword(0x065A), 2, def},
      {"hotkey Ctrl+Insert", L"Hotkey", REG_DWORD, Dword(0x022D), 2, def},
      {"hotkey Ctrl+Esc", L"Hotkey", REG_DWORD, Dword(0x021B), 2, def},
      {"hotkey F5 alone", L"Hotkey", REG_DWORD, Dword(0x0074), 2, def},
      {"hotkey Ctrl+Alt+C", L"Hotkey", REG_DWORD, Dword(0x0343), 2, 0x0343},
      {"hotkey Alt+Shift+V", L"Hotkey", REG_DWORD, Dword(0x0556), 2, 0x0556},
  };
  for (const StoredCase& c : cases) {
    RegDeleteKeyW(HKEY_CURRENT_USER, KeyPath);
    Write(c.name, c.type, c.data);
    const ZanSettings::Settings s = ZanSettings::Load();
    EXPECT_EQ(s.quelle, c.quelle) << c.what;
    EXPECT_EQ(ZanSettings::Encode(s.hotkey), c.hotkey) << c.what << std::hex << ": expected 0x" << c.hotkey
                                                       << ", actual 0x" << ZanSettings::Encode(s.hotkey);
  }
}

TEST_F(SettingsTest, OneDamagedValueLeavesTheOtherAlone) {
  Write(L"Quelle", REG_DWORD, Dword(0));
  Write(L"Hotkey", REG_SZ, {'x', 0});
  ZanSettings::Settings s = ZanSettings::Load();
  EXPECT_EQ(s.quelle, 0);
  EXPECT_EQ(ZanSettings::Encode(s.hotkey), 0x0355u);

  Write(L"Quelle", REG_DWORD, Dword(40));
  Write(L"Hotkey", REG_DWORD, Dword(0x0278));
  s = ZanSettings::Load();
  EXPECT_EQ(s.quelle, 2);
  EXPECT_EQ(ZanSettings::Encode(s.hotkey), 0x0278u);
}

struct VerdictCase {
  const char* what;
  ZanSettings::Hotkey hk;
  ZanSettings::Verdict expected;
};

const char* Name(ZanSettings::Verdict v) {
  switch (v) {
    case ZanSettings::Verdict::Usable: return "Usable";
    case ZanSettings::Verdict::Incomplete: return "Incomplete";
    case ZanSettings::Verdict::Editing: return "Editing";
    case ZanSettings::Verdict::Character: return "Character";
  }
  return "?";
}

// Keys that other programs need for editing are refused with Ctrl and with Ctrl+Shift only;
// Alt or Ctrl+Alt with the same key leave them alone. (The layout of this test run types no
// character with Ctrl+Alt, so no combination here is a Character.)
TEST(SettingsCheck, EditingKeysAreRefusedWithCtrlAndCtrlShiftOnly) {
  using V = ZanSettings::Verdict;
  const UINT ctrl = MOD_CONTROL, ctrlShift = MOD_CONTROL | MOD_SHIFT, ctrlAlt = MOD_CONTROL | MOD_ALT;
  const std::vector<VerdictCase> cases = {
      {"Ctrl+C", {ctrl, 'C'}, V::Editing},
      {"Ctrl+V", {ctrl, 'V'}, V::Editing},
      {"Ctrl+Shift+Z", {ctrlShift, 'Z'}, V::Editing},
      {"Ctrl+Y", {ctrl, 'Y'}, V::Editing},
      {"Ctrl+W", {ctrl, 'W'}, V::Editing},
      {"Ctrl+Insert", {ctrl, VK_INSERT}, V::Editing},
      {"Ctrl+Shift+Delete", {ctrlShift, VK_DELETE}, V::Editing},
      {"Ctrl+Backspace", {ctrl, VK_BACK}, V::Editing},
      {"Ctrl+Tab", {ctrl, VK_TAB}, V::Editing},
      {"Ctrl+Enter", {ctrl, VK_RETURN}, V::Editing},
      {"Ctrl+Esc", {ctrl, VK_ESCAPE}, V::Editing},
      {"F1 alone", {0, VK_F1}, V::Incomplete},
      {"F12 alone", {0, VK_F12}, V::Incomplete},
      {"Shift+E", {MOD_SHIFT, 'E'}, V::Incomplete},
      {"Ctrl+Alt without key", {ctrlAlt, 0}, V::Incomplete},
      {"Ctrl+Alt+C", {ctrlAlt, 'C'}, V::Usable},
      {"Alt+V", {MOD_ALT, 'V'}, V::Usable},
      {"Alt+Shift+Tab", {MOD_ALT | MOD_SHIFT, VK_TAB}, V::Usable},
      {"Ctrl+B", {ctrl, 'B'}, V::Usable},
      {"Ctrl+F9", {ctrl, VK_F9}, V::Usable},
      {"Ctrl+Alt+U", {ctrlAlt, 'U'}, V::Usable},
  };
  for (const VerdictCase& c : cases) {
    const ZanSettings::Verdict actual = ZanSettings::Check(c.hk);
    EXPECT_EQ(actual, c.expected) << c.what << ": expected " << Name(c.expected) << ", actual " << Name(actual);
  }
}

}  // namespace
