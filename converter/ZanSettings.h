// The user's settings of the converter library, kept in the registry under
// HKEY_CURRENT_USER\Software\Zanto as one value, written at once, so that a failed write
// leaves the settings as they were:
//   "Einstellungen"  REG_DWORD  bits 0-15 the conversion hotkey, as "Hotkey" holds it; bits
//                               16-23 the default source, as "Quelle"; bit 24 set when the
//                               clipboard is not restored; the other bits 0.
//                               DM, Ctrl+Alt+U, restored -> 0x00020355
// Settings stored before that value existed are read from the values it replaces, as long as
// it is missing:
//   "Quelle"  REG_DWORD  default source currency, an index of the currency table (0..11)
//   "Hotkey"  REG_DWORD  conversion hotkey: low byte the virtual key, second byte the
//                        RegisterHotKey modifiers (MOD_ALT 1, MOD_CONTROL 2, MOD_SHIFT 4),
//                        upper 16 bits 0. Ctrl+Alt+U -> 0x0355.
// A value that is missing or has another type or size is read as its defaults; each setting
// that holds something out of range is read as its default, the others on their own
// ("Einstellungen" with other bits set counts as missing). A hotkey that Check does not find
// Usable (Ctrl+C, or Ctrl+Alt+E where that types "€") counts as damaged too.
#pragma once

#include <windows.h>

#include "currency/ZanIndex.h"

namespace ZanSettings {

struct Hotkey {
  UINT mods;  // MOD_ALT | MOD_CONTROL | MOD_SHIFT
  UINT vk;    // virtual key
};

struct Settings {
  int quelle;  // currency index
  Hotkey hotkey;
  bool restore;  // the capture puts the clipboard's earlier content back
};

constexpr int DefaultQuelle = ZanIndex::Dem;
// Ctrl+Alt+E is the euro sign on German keyboards, so the default is Ctrl+Alt+U.
constexpr Hotkey DefaultHotkey = {MOD_CONTROL | MOD_ALT, 'U'};
constexpr bool DefaultRestore = true;

// What stands against a hotkey, if anything:
//   Incomplete  not Ctrl or Alt (Shift optional, nothing else) plus one key that is not itself
//               a modifier: {MOD_SHIFT, 'E'}, {0, VK_F5}, {MOD_CONTROL, VK_CONTROL},
//               {MOD_CONTROL|MOD_WIN, 'U'}, {MOD_CONTROL|MOD_ALT, 0}
//   Editing     a key that programs need for editing: Ctrl or Ctrl+Shift with C, V, X, Z, Y, A,
//               S, P, F, N, O, W, Insert, Delete, Backspace, Tab, Enter or Esc:
//               {MOD_CONTROL, 'C'}, {MOD_CONTROL|MOD_SHIFT, VK_INSERT}
//   Character   Ctrl+Alt (AltGr), with or without Shift, plus a key that types a character on
//               the thread's active keyboard layout or another loaded one: {MOD_CONTROL|MOD_ALT,
//               'E'} on a German layout ("€"), {MOD_CONTROL|MOD_ALT, 'Q'} there ("@")
//   Usable      none of these: {MOD_CONTROL|MOD_ALT, 'U'}, {MOD_CONTROL|MOD_ALT, 'E'} on a US
//               layout, {MOD_CONTROL, VK_F9}, {MOD_ALT|MOD_SHIFT, 'C'}
enum class Verdict { Usable, Incomplete, Editing, Character };
Verdict Check(Hotkey hk);

// The registry form and back: {MOD_CONTROL|MOD_ALT, 'U'} <-> 0x0355.
// Decode fails (false, hk untouched) for a value whose hotkey Check does not find Usable.
DWORD Encode(Hotkey hk);
bool Decode(DWORD value, Hotkey& hk);

// The settings' registry form and back: {DM, Ctrl+Alt+U, true} <-> 0x00020355,
// {FIM, Alt+Shift+K, false} <-> 0x010B054B; Unpack gives the defaults for the settings it finds
// damaged, and false (s untouched) when bits above 24 are set.
DWORD Pack(const Settings& s);
bool Unpack(DWORD value, Settings& s);

// Reads the settings; each one missing or damaged gives its default.
Settings Load();

// Writes the settings as one value; false, nothing changed, when the key cannot be opened or
// the value cannot be written.
bool Save(const Settings& s);

}  // namespace ZanSettings
