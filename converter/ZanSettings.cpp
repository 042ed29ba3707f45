#include "converter/ZanSettings.h"

#include "currency/ZanKurs.h"

namespace ZanSettings {
namespace {

constexpr const wchar_t* KeyPath = L"Software\\Zanto";
constexpr const wchar_t* QuelleValue = L"Quelle";
constexpr const wchar_t* HotkeyValue = L"Hotkey";
constexpr UINT AllowedMods = MOD_ALT | MOD_CONTROL | MOD_SHIFT;

bool IsModifierKey(UINT vk) {
  switch (vk) {
    case VK_SHIFT: case VK_CONTROL: case VK_MENU: case VK_LWIN: case VK_RWIN:
    case VK_LSHIFT: case VK_RSHIFT: case VK_LCONTROL: case VK_RCONTROL: case VK_LMENU: case VK_RMENU:
      return true;
    default:
      return false;
  }
}

// A REG_DWORD value, or false when it is missing or of another type or size.
bool ReadDword(HKEY key, const wchar_t* name, DWORD& value) {
  DWORD type = 0;
  DWORD data = 0;
  DWORD size = sizeof(data);
  if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&data), &size) != ERROR_SUCCESS)
    return false;
  if (type != REG_DWORD || size != sizeof(data)) return false;
  value = data;
  return true;
}

bool WriteDword(HKEY key, const wchar_t* name, DWORD value) {
  return RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value)) ==
         ERROR_SUCCESS;
}

int ReadQuelle(HKEY key) {
  DWORD value = 0;
  if (!ReadDword(key, QuelleValue, value) || value >= static_cast<DWORD>(ZanKurs::GetDevAnz())) return DefaultQuelle;
  return static_cast<int>(value);
}

Hotkey ReadHotkey(HKEY key) {
  DWORD value = 0;
  Hotkey hk = DefaultHotkey;
  if (ReadDword(key, HotkeyValue, value)) Decode(value, hk);
  return hk;
}

}  // namespace

bool IsValid(Hotkey hk) {
  if ((hk.mods & ~AllowedMods) != 0 || (hk.mods & (MOD_ALT | MOD_CONTROL)) == 0) return false;
  return hk.vk > 0 && hk.vk < 0xFF && !IsModifierKey(hk.vk);
}

DWORD Encode(Hotkey hk) { return (hk.mods << 8) | hk.vk; }

bool Decode(DWORD value, Hotkey& hk) {
  if (value > 0xFFFF) return false;
  const Hotkey read = {value >> 8, value & 0xFF};
  if (!IsValid(read)) return false;
  hk = read;
  return true;
}

Settings Load() {
  Settings s = {DefaultQuelle, DefaultHotkey};
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, KeyPath, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return s;
  s.quelle = ReadQuelle(key);
  s.hotkey = ReadHotkey(key);
  RegCloseKey(key);
  return s;
}

bool Save(const Settings& s) {
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, KeyPath, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
      ERROR_SUCCESS)
    return false;
  const bool ok = WriteDword(key, QuelleValue, static_cast<DWORD>(s.quelle)) &&
                  WriteDword(key, HotkeyValue, Encode(s.hotkey));
  RegCloseKey(key);
  return ok;
}

}  // namespace ZanSettings
