#include "converter/ZanCalc.h"

#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <initializer_list>
#include <span>

#include "converter/ZantoRes.h"
#include "converter/ZanSettings.h"
#include "converter/ZanUi.h"
#include "currency/ZanDigits.h"
#include "currency/ZanKurs.h"

namespace ZanCalc {
namespace {

using ZanStrings::MaxStrLen;

enum Column { ColCode, ColName, ColBetrag };

// Column widths in percent of the list's width; the rest is left for a scroll bar.
constexpr int ColPercentCode = 20;
constexpr int ColPercentName = 45;
constexpr int ColPercentBetrag = 30;
constexpr int HintLen = MaxStrLen + 2 * ZanUi::LabelLen + 40;

constexpr const wchar_t* HintEmpty = L"Bitte einen Betrag eingeben, zum Beispiel 1.234,56.";
constexpr const wchar_t* HintNoAmount =
    L"Kein Betrag erkannt. Bitte einen Betrag wie 1.234,56 oder 1234.56 eingeben.";
constexpr const wchar_t* HintRead = L"Umgerechnet aus ";
constexpr const wchar_t* HintNothingToCopy = L"Kein Betrag zum Kopieren.";
constexpr const wchar_t* HintCopied = L" in die Zwischenablage kopiert.";
constexpr const wchar_t* HintClipboardBusy =
    L"Die Zwischenablage ist gerade belegt. Bitte noch einmal kopieren.";

HWND Item(HWND dlg, int id) { return GetDlgItem(dlg, id); }

int Source(HWND dlg) { return ZanUi::SelectedCurrency(Item(dlg, IDC_QUELLE), ZanSettings::DefaultQuelle); }

void AddColumn(HWND list, int col, const wchar_t* title, int percent, int fmt) {
  RECT rc = {};
  GetClientRect(list, &rc);
  LVCOLUMNW c = {};
  c.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
  c.fmt = fmt;
  c.cx = rc.right * percent / 100;
  c.pszText = const_cast<wchar_t*>(title);
  SendMessageW(list, LVM_INSERTCOLUMNW, col, reinterpret_cast<LPARAM>(&c));
}

void SetupList(HWND list) {
  SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  AddColumn(list, ColCode, L"Währung", ColPercentCode, LVCFMT_LEFT);
  AddColumn(list, ColName, L"Name", ColPercentName, LVCFMT_LEFT);
  AddColumn(list, ColBetrag, L"Betrag", ColPercentBetrag, LVCFMT_RIGHT);
}

void SetCell(HWND list, int row, int col, const wchar_t* text) {
  LVITEMW it = {};
  it.iSubItem = col;
  it.pszText = const_cast<wchar_t*>(text);
  SendMessageW(list, LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&it));
}

void AddRow(HWND list, int row, int currency) {
  wchar_t code[ZanUi::LabelLen] = {};
  wchar_t name[ZanUi::LabelLen] = {};
  ZanUi::CurrencyCode(currency, code, ZanUi::LabelLen);
  ZanUi::CurrencyName(currency, name, ZanUi::LabelLen);
  LVITEMW it = {};
  it.mask = LVIF_TEXT | LVIF_PARAM;
  it.iItem = row;
  it.pszText = code;
  it.lParam = currency;
  SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&it));
  SetCell(list, row, ColName, name);
}

int RowCurrency(HWND list, int row) {
  LVITEMW it = {};
  it.mask = LVIF_PARAM;
  it.iItem = row;
  SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&it));
  return static_cast<int>(it.lParam);
}

int SelectedRow(HWND list) {
  return static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

void SelectRow(HWND list, int row) {
  LVITEMW it = {};
  it.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  it.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(list, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&it));
}

// One row for every currency but the source; the chosen currency stays chosen if it is listed.
void FillRows(HWND list, int source) {
  const int selected = SelectedRow(list);
  const int chosen = selected < 0 ? -1 : RowCurrency(list, selected);
  SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
  int row = 0;
  int keep = 0;
  for (int i = 0; i < ZanKurs::GetDevAnz(); ++i) {
    if (i == source) continue;
    if (i == chosen) keep = row;
    AddRow(list, row++, i);
  }
  SelectRow(list, keep);
}

void ReadAmountText(HWND dlg, char16_t* text) {
  wchar_t typed[MaxStrLen] = {};
  GetDlgItemTextW(dlg, IDC_BETRAG, typed, MaxStrLen);
  for (int i = 0; i < MaxStrLen; ++i) text[i] = static_cast<char16_t>(typed[i]);
}

// Converts the typed text into `nach`; false (nothing in out) when it holds no amount.
// `read` receives the input amount as the conversion formatted it.
bool Convert(const char16_t* text, int von, int nach, char16_t* read, char16_t* out) {
  for (int i = 0; i < MaxStrLen; ++i) read[i] = text[i];
  const std::int32_t v = von;
  const std::int32_t n = nach;
  return ZanDigits::Change(std::span<char16_t>(read, MaxStrLen), std::span<char16_t>(out, MaxStrLen), v, n);
}

// Shows the parts one after another; what does not fit is left off.
void SetHint(HWND dlg, std::initializer_list<const wchar_t*> parts) {
  wchar_t hint[HintLen] = {};
  int len = 0;
  for (const wchar_t* part : parts) {
    for (; *part != L'\0' && len < HintLen - 1; ++part) hint[len++] = *part;
  }
  SetDlgItemTextW(dlg, IDC_HINWEIS, hint);
}

void ShowReadHint(HWND dlg, const char16_t* read, int source) {
  wchar_t code[ZanUi::LabelLen] = {};
  ZanUi::CurrencyCode(source, code, ZanUi::LabelLen);
  SetHint(dlg, {HintRead, reinterpret_cast<const wchar_t*>(read), L" ", code, L":"});
}

// Recomputes every row from the typed text; rows keep no amount when none is recognised.
void Recalc(HWND dlg) {
  HWND list = Item(dlg, IDC_LISTE);
  const int source = Source(dlg);
  char16_t text[MaxStrLen] = {};
  ReadAmountText(dlg, text);
  bool any = false;
  char16_t read[MaxStrLen] = {};
  const int rows = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  for (int row = 0; row < rows; ++row) {
    char16_t out[MaxStrLen] = {};
    const bool ok = Convert(text, source, RowCurrency(list, row), read, out);
    SetCell(list, row, ColBetrag, ok ? reinterpret_cast<const wchar_t*>(out) : L"");
    any = any || ok;
  }
  if (any) ShowReadHint(dlg, read, source);
  else SetHint(dlg, {text[0] == u'\0' ? HintEmpty : HintNoAmount});
}

void SetInitialText(HWND dlg, const char* text) {
  wchar_t wide[MaxStrLen] = {};
  if (text != nullptr && MultiByteToWideChar(CP_ACP, 0, text, -1, wide, MaxStrLen) == 0) wide[0] = L'\0';
  HWND edit = Item(dlg, IDC_BETRAG);
  SendMessageW(edit, EM_LIMITTEXT, MaxStrLen - 1, 0);
  SetWindowTextW(edit, wide);
  SendMessageW(edit, EM_SETSEL, 0, -1);
}

// Puts the chosen row's amount on the clipboard; false, with the reason shown, when it cannot.
bool CopyChosen(HWND dlg) {
  HWND list = Item(dlg, IDC_LISTE);
  const int row = SelectedRow(list);
  wchar_t amount[MaxStrLen] = {};
  LVITEMW it = {};
  it.iSubItem = ColBetrag;
  it.pszText = amount;
  it.cchTextMax = MaxStrLen;
  if (row >= 0) SendMessageW(list, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&it));
  if (amount[0] == L'\0') {
    SetHint(dlg, {HintNothingToCopy});
    return false;
  }
  char ansi[MaxStrLen] = {};
  WideCharToMultiByte(CP_ACP, 0, amount, -1, ansi, MaxStrLen, nullptr, nullptr);
  if (!ZanDigits::SetClipboardText(ansi)) {
    SetHint(dlg, {HintClipboardBusy});
    return false;
  }
  wchar_t code[ZanUi::LabelLen] = {};
  ZanUi::CurrencyCode(RowCurrency(list, row), code, ZanUi::LabelLen);
  SetHint(dlg, {amount, L" ", code, HintCopied});
  return true;
}

INT_PTR On_WM_INITDIALOG(HWND dlg, LPARAM lParam) {
  SetupList(Item(dlg, IDC_LISTE));
  ZanUi::FillCurrencyCombo(Item(dlg, IDC_QUELLE), ZanSettings::Load().quelle);
  FillRows(Item(dlg, IDC_LISTE), Source(dlg));
  SetInitialText(dlg, reinterpret_cast<const char*>(lParam));
  Recalc(dlg);
  ZanUi::CenterOnPointerMonitor(dlg);
  SetFocus(Item(dlg, IDC_BETRAG));
  return FALSE;  // focus set here
}

INT_PTR On_WM_COMMAND(HWND dlg, WPARAM wParam) {
  switch (LOWORD(wParam)) {
    case IDC_BETRAG:
      if (HIWORD(wParam) == EN_CHANGE) Recalc(dlg);
      return TRUE;
    case IDC_QUELLE:
      if (HIWORD(wParam) == CBN_SELCHANGE) {
        FillRows(Item(dlg, IDC_LISTE), Source(dlg));
        Recalc(dlg);
      }
      return TRUE;
    case IDC_KOPIEREN:
      CopyChosen(dlg);
      return TRUE;
    case IDOK:
      if (CopyChosen(dlg)) EndDialog(dlg, IDOK);
      return TRUE;
    case IDCANCEL:
      EndDialog(dlg, IDCANCEL);
      return TRUE;
    default:
      return FALSE;
  }
}

INT_PTR CALLBACK DlgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG: return On_WM_INITDIALOG(dlg, lParam);
    case WM_COMMAND: return On_WM_COMMAND(dlg, wParam);
    default: return FALSE;
  }
}

}  // namespace

void Show(const char* text) {
  ZanUi::InitControls();
  DialogBoxParamW(ZanUi::instance, MAKEINTRESOURCEW(IDD_UMRECHNEN), nullptr, DlgProc,
                  reinterpret_cast<LPARAM>(text == nullptr ? "" : text));
}

}  // namespace ZanCalc
