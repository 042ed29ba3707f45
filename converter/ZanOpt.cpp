#include "converter/ZanOpt.h"

#include <windows.h>
#include <commctrl.h>

#include "converter/ZanHotkey.h"
#include "converter/ZantoRes.h"
#include "converter/ZanSettings.h"
#include "converter/ZanUi.h"

namespace ZanOpt {
namespace {

constexpr const wchar_t* StatusTaken =
    L"Dieses Tastenkürzel ist bereits von einem anderen Programm belegt. Bitte ein anderes wählen.";
constexpr const wchar_t* StatusInvalid =
    L"Bitte ein Tastenkürzel mit Strg oder Alt und einer weiteren Taste wählen.";
constexpr const wchar_t* StatusNotSaved = L"Die Einstellungen konnten nicht gespeichert werden.";

// The hotkey control's modifier flags (HOTKEYF_*) differ from RegisterHotKey's (MOD_*).
struct ModPair {
  UINT control;
  UINT mod;
};
constexpr ModPair ModPairs[] = {
    {HOTKEYF_CONTROL, MOD_CONTROL}, {HOTKEYF_ALT, MOD_ALT}, {HOTKEYF_SHIFT, MOD_SHIFT}};

HWND HotkeyControl(HWND dlg) { return GetDlgItem(dlg, IDC_OPT_HOTKEY); }

void SetStatus(HWND dlg, const wchar_t* text) { SetDlgItemTextW(dlg, IDC_OPT_STATUS, text); }

void ShowHotkey(HWND dlg, ZanSettings::Hotkey hk) {
  UINT flags = 0;
  for (const ModPair& p : ModPairs)
    if (hk.mods & p.mod) flags |= p.control;
  SendMessageW(HotkeyControl(dlg), HKM_SETHOTKEY, MAKEWORD(hk.vk, flags), 0);
}

ZanSettings::Hotkey ReadHotkey(HWND dlg) {
  const WORD value = static_cast<WORD>(SendMessageW(HotkeyControl(dlg), HKM_GETHOTKEY, 0, 0));
  ZanSettings::Hotkey hk = {0, LOBYTE(value)};
  for (const ModPair& p : ModPairs)
    if (HIBYTE(value) & p.control) hk.mods |= p.mod;
  return hk;
}

void ShowSettings(HWND dlg, const ZanSettings::Settings& s) {
  SendDlgItemMessageW(dlg, IDC_OPT_QUELLE, CB_SETCURSEL, s.quelle, 0);
  ShowHotkey(dlg, s.hotkey);
}

// Registers the chosen hotkey, then saves; false, with the reason shown, when either fails.
bool Apply(HWND dlg) {
  const ZanSettings::Settings s = {
      ZanUi::SelectedCurrency(GetDlgItem(dlg, IDC_OPT_QUELLE), ZanSettings::DefaultQuelle), ReadHotkey(dlg)};
  if (!ZanSettings::IsValid(s.hotkey)) {
    SetStatus(dlg, StatusInvalid);
    return false;
  }
  if (!ZanHotkey::Change(s.hotkey)) {
    SetStatus(dlg, StatusTaken);
    return false;
  }
  if (!ZanSettings::Save(s)) {
    SetStatus(dlg, StatusNotSaved);
    return false;
  }
  return true;
}

INT_PTR On_WM_INITDIALOG(HWND dlg) {
  const ZanSettings::Settings s = ZanSettings::Load();
  ZanUi::FillCurrencyCombo(GetDlgItem(dlg, IDC_OPT_QUELLE), s.quelle);
  // Combinations without Ctrl or Alt become Ctrl+Alt plus the key while the user types.
  SendMessageW(HotkeyControl(dlg), HKM_SETRULES, HKCOMB_NONE | HKCOMB_S,
               MAKELPARAM(HOTKEYF_CONTROL | HOTKEYF_ALT, 0));
  ShowHotkey(dlg, s.hotkey);
  if (!ZanHotkey::IsRegistered()) SetStatus(dlg, StatusTaken);
  ZanUi::CenterOnPointerMonitor(dlg);
  ZanUi::SetIcons(dlg);
  return TRUE;
}

INT_PTR On_WM_COMMAND(HWND dlg, WPARAM wParam) {
  switch (LOWORD(wParam)) {
    case IDC_OPT_STANDARD:
      ShowSettings(dlg, {ZanSettings::DefaultQuelle, ZanSettings::DefaultHotkey});
      SetStatus(dlg, L"");
      return TRUE;
    case IDOK:
      if (Apply(dlg)) EndDialog(dlg, IDOK);
      return TRUE;
    case IDCANCEL:
      EndDialog(dlg, IDCANCEL);
      return TRUE;
    default:
      return FALSE;
  }
}

INT_PTR CALLBACK DlgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG: return On_WM_INITDIALOG(dlg);
    case WM_COMMAND: return On_WM_COMMAND(dlg, wParam);
    case WM_DPICHANGED: return ZanUi::On_WM_DPICHANGED(dlg);
    case ZanUi::WM_DPI_FOLLOW:
      ZanUi::SetIcons(dlg);
      return TRUE;
    case WM_DESTROY:
      ZanUi::DropIcons(dlg);
      return FALSE;
    default: return FALSE;
  }
}

}  // namespace

void Show() {
  ZanUi::InitControls();
  DialogBoxParamW(ZanUi::instance, MAKEINTRESOURCEW(IDD_EINSTELLUNGEN), nullptr, DlgProc, 0);
}

}  // namespace ZanOpt
