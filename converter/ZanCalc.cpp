#include "converter/ZanCalc.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <span>
#include <string_view>

#include "converter/ZanFind.h"
#include "converter/ZanMarked.h"
#include "converter/ZantoRes.h"
#include "converter/ZanSettings.h"
#include "converter/ZanUi.h"
#include "currency/ZanDigits.h"
#include "currency/ZanExact.h"
#include "currency/ZanKurs.h"
#include "text/ZanStrings.h"

namespace ZanCalc {
namespace {

using ZanStrings::MaxStrLen;

enum Column { ColCode, ColName, ColBetrag };

constexpr const wchar_t* ColTitles[] = {L"Währung", L"Name", L"Betrag"};
// The widest amount a row can show: 15 digits converted at the largest ratio of two rates
// (ITL per IEP, about 2.458) have 19 integer digits.
constexpr const wchar_t* WidestAmount = L"-8.888.888.888.888.888.888,88";
constexpr const wchar_t* CellPadding = L"MM";  // the room a list view cell leaves around its text
constexpr int HintLen = MaxStrLen + 2 * ZanUi::LabelLen + 40;

constexpr const wchar_t* HintEmpty = L"Bitte einen Betrag eingeben, zum Beispiel 1.234,56.";
constexpr const wchar_t* HintNoAmount =
    L"Kein Betrag erkannt. Bitte einen Betrag wie 1.234,56 oder 1234.56 eingeben.";
constexpr const wchar_t* HintTooManyDigits =
    L"Der Betrag hat mehr als 15 Ziffern. Genau umgerechnet werden Betr\u00E4ge bis 15 Ziffern, "
    L"zum Beispiel 9.999.999.999.999,99.";
constexpr const wchar_t* HintRead = L"Umgerechnet aus ";
constexpr const wchar_t* HintTyped = L"gelesen: ";
constexpr const wchar_t* HintMarked = L"Markiert: \u201E";
constexpr const wchar_t* HintMarkedEnd = L"\u201C";
constexpr const wchar_t* HintTextCurrency = L"W\u00E4hrung aus dem Text: ";
constexpr const wchar_t* HintNothingAtStart = L"Am Anfang der Markierung steht kein Betrag.";
constexpr wchar_t Ellipsis = L'\u2026';
constexpr int ChoicesPerRow = 2;
constexpr int LabelRoom = MaxStrLen + ZanUi::LabelLen + 8;  // "&1 " amount " " code
constexpr const wchar_t* HintNothingToCopy = L"Kein Betrag zum Kopieren.";
constexpr const wchar_t* HintCopied = L" in die Zwischenablage kopiert.";
constexpr const wchar_t* HintClipboardBusy =
    L"Nicht kopiert: Die Zwischenablage ist belegt, oder ein anderes Programm antwortet nicht. "
    L"Bitte gleich noch einmal kopieren.";

HWND Item(HWND dlg, int id) { return GetDlgItem(dlg, id); }

const wchar_t* Wide(const char16_t* text) { return reinterpret_cast<const wchar_t*>(text); }

// The dialog's view of the marked text, kept in the dialog's DWLP_USER.
const ZanMarked::Marked& MarkedOf(HWND dlg) {
  return *reinterpret_cast<const ZanMarked::Marked*>(GetWindowLongPtrW(dlg, DWLP_USER));
}

// What Show hands to the dialog.
struct Start {
  const char* text;
  const ZanMarked::Marked* marked;
};

int Source(HWND dlg) { return ZanUi::SelectedCurrency(Item(dlg, IDC_QUELLE), ZanSettings::DefaultQuelle); }

int TextWidth(HWND list, const wchar_t* text) {
  return static_cast<int>(SendMessageW(list, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(text)));
}

// Widths in pixels in the list's font, which the dialog's DPI scales: the code column as wide as
// its title, the amount column as wide as the widest amount, the name column the rest (less a
// scroll bar).
int ColumnWidth(HWND list, int col) {
  const int pad = TextWidth(list, CellPadding);
  const int code = TextWidth(list, ColTitles[ColCode]) + pad;
  const int amount = TextWidth(list, WidestAmount) + pad;
  if (col == ColCode) return code;
  if (col == ColBetrag) return amount;
  RECT rc = {};
  GetClientRect(list, &rc);
  return std::max(static_cast<int>(rc.right) - code - amount - ZanUi::MetricForWindow(list, SM_CXVSCROLL), pad);
}

void AddColumn(HWND list, int col, int fmt) {
  LVCOLUMNW c = {};
  c.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
  c.fmt = fmt;
  c.cx = ColumnWidth(list, col);
  c.pszText = const_cast<wchar_t*>(ColTitles[col]);
  SendMessageW(list, LVM_INSERTCOLUMNW, col, reinterpret_cast<LPARAM>(&c));
}

void SetupList(HWND list) {
  SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  AddColumn(list, ColCode, LVCFMT_LEFT);
  AddColumn(list, ColName, LVCFMT_LEFT);
  AddColumn(list, ColBetrag, LVCFMT_RIGHT);
}

// After the dialog was rescaled for another DPI.
void FitColumns(HWND list) {
  for (int col : {ColCode, ColName, ColBetrag}) SendMessageW(list, LVM_SETCOLUMNWIDTH, col, ColumnWidth(list, col));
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

// Converts amount into `nach` exactly, rounded once to the cent; false (nothing in out) when the
// result does not fit the field.
bool ConvertRow(const ZanExact::Decimal& amount, int von, int nach, std::span<char16_t> out) {
  if (ZanExact::Convert(amount, von, nach, out)) return true;
  out[0] = u'\0';
  return false;
}

// Shows the parts one after another in control id; what does not fit is left off.
void SetParts(HWND dlg, int id, std::initializer_list<const wchar_t*> parts) {
  wchar_t hint[HintLen] = {};
  int len = 0;
  for (const wchar_t* part : parts) {
    for (; *part != L'\0' && len < HintLen - 1; ++part) hint[len++] = *part;
  }
  SetDlgItemTextW(dlg, id, hint);
}

void SetHint(HWND dlg, std::initializer_list<const wchar_t*> parts) { SetParts(dlg, IDC_HINWEIS, parts); }

// Whether the typed text holds more than one amount in one of the notations the field reads:
// words, currency signs, a second amount.
bool HoldsMore(std::u16string_view text, std::size_t amounts) {
  constexpr std::u16string_view notation = u"0123456789.,-+'()$ \u00A0\u202F\u2009\u2019\u2013\u2212";
  return amounts > 1 || text.find_first_not_of(notation) != text.npos;
}

// "Umgerechnet aus 1.234,56 DM:", after "gelesen: 1.234,56" when the typed text holds more.
void ShowReadHint(HWND dlg, double amount, int source, bool more) {
  wchar_t code[ZanUi::LabelLen] = {};
  ZanUi::CurrencyCode(source, code, ZanUi::LabelLen);
  char16_t read[MaxStrLen] = {};
  ZanMarked::AmountText(amount, read);
  if (more) SetHint(dlg, {HintTyped, Wide(read), L"\n", HintRead, Wide(read), L" ", code, L":"});
  else SetHint(dlg, {HintRead, Wide(read), L" ", code, L":"});
}

// Recomputes every row from the first amount of the typed text; rows keep no amount when it
// holds none.
void Recalc(HWND dlg) {
  HWND list = Item(dlg, IDC_LISTE);
  const int source = Source(dlg);
  char16_t text[MaxStrLen] = {};
  ReadAmountText(dlg, text);
  const std::u16string_view typed(text);
  ZanFind::Found found[2];
  const std::size_t amounts = ZanFind::Amounts(typed, found);
  ZanExact::Decimal exact = {};
  const bool exactly = amounts > 0 && ZanExact::FromDouble(found[0].amount, exact);
  bool any = false;
  const int rows = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  for (int row = 0; row < rows; ++row) {
    char16_t out[MaxStrLen] = {};
    const bool ok = exactly && ConvertRow(exact, source, RowCurrency(list, row), out);
    SetCell(list, row, ColBetrag, Wide(out));
    any = any || ok;
  }
  if (any) ShowReadHint(dlg, found[0].amount, source, HoldsMore(typed, amounts));
  else if (amounts > 0) SetHint(dlg, {HintTooManyDigits});
  else SetHint(dlg, {text[0] == u'\0' ? HintEmpty : HintNoAmount});
}

// ---- the marked text ----

// The clipboard's CF_UNICODETEXT, as far as ZanFind reads it (and the character after), in a
// block of the caller's; only read, and the clipboard closed again at once.
struct FreeText {
  void operator()(char16_t* p) const { std::free(p); }
};
using ClipText = std::unique_ptr<char16_t[], FreeText>;
constexpr std::size_t ClipRoom = ZanFind::MaxText + 1;

// An owner that renders the text late or never is waited for at most ClipWaitMs.
constexpr unsigned ClipWaitMs = 2000;

std::u16string_view ReadClipboard(ClipText& block) {
  block.reset(static_cast<char16_t*>(std::malloc(ClipRoom * sizeof(char16_t))));
  if (block == nullptr) return {};
  ZanDigits::ClipRequest req;
  req.format = CF_UNICODETEXT;
  req.waitMs = ClipWaitMs;
  std::size_t len = 0;
  std::span<std::byte> room = std::as_writable_bytes(std::span(block.get(), ClipRoom));
  if (ZanDigits::ReadClipboard(req, room, len) != ZanDigits::ClipRead::read) return {};
  std::u16string_view text(block.get(), len / sizeof(char16_t));
  return text.substr(0, text.find(u'\0'));
}

int Top(HWND dlg, int id) {
  RECT rc = {};
  GetWindowRect(Item(dlg, id), &rc);
  MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT*>(&rc), 2);
  return rc.top;
}

void Remove(HWND ctl) {
  ShowWindow(ctl, SW_HIDE);
  EnableWindow(ctl, FALSE);  // no mnemonic, no tab stop
}

// Leaves out the band of the dialog from the top of control `from` to the top of control
// `to`: its controls are removed, those below move up and the dialog shrinks.
void Collapse(HWND dlg, int from, int to) {
  const int top = Top(dlg, from);
  const int dy = Top(dlg, to) - top;
  for (HWND c = GetWindow(dlg, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
    RECT rc = {};
    GetWindowRect(c, &rc);
    MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT*>(&rc), 2);
    if (rc.top >= top + dy) {
      SetWindowPos(c, nullptr, rc.left, rc.top - dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else if (rc.top >= top) {
      Remove(c);
    }
  }
  RECT wr = {};
  GetWindowRect(dlg, &wr);
  SetWindowPos(dlg, nullptr, 0, 0, wr.right - wr.left, wr.bottom - wr.top - dy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// "Markiert: „…“" with as much of the line as the control shows, "…" where it is cut.
void ShowMarkedLine(HWND ctl, const char16_t* line) {
  RECT rc = {};
  GetClientRect(ctl, &rc);
  HDC dc = GetDC(ctl);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(ctl, WM_GETFONT, 0, 0)));
  const std::size_t len = std::u16string_view(line).size();
  wchar_t text[ZanMarked::LineLen + 32] = {};
  for (std::size_t keep = len;; --keep) {
    std::size_t n = 0;
    for (const wchar_t* p = HintMarked; *p != L'\0'; ++p) text[n++] = *p;
    std::size_t shown = keep;
    while (keep < len && shown > 0 && line[shown - 1] == u' ') --shown;
    for (std::size_t i = 0; i < shown; ++i) text[n++] = static_cast<wchar_t>(line[i]);
    if (keep < len) text[n++] = Ellipsis;
    text[n++] = *HintMarkedEnd;
    text[n] = L'\0';
    SIZE size = {};
    GetTextExtentPoint32W(dc, text, static_cast<int>(n), &size);
    if (size.cx <= rc.right || keep == 0) break;
  }
  SelectObject(dc, old);
  ReleaseDC(ctl, dc);
  SetWindowTextW(ctl, text);
}

// "Währung aus dem Text: ATS" for a currency the text names, else nothing.
void ShowTextCurrency(HWND dlg, std::int32_t currency) {
  wchar_t code[ZanUi::LabelLen] = {};
  if (currency >= 0 && ZanUi::CurrencyCode(currency, code, ZanUi::LabelLen)) {
    SetParts(dlg, IDC_TEXTHINWEIS, {HintTextCurrency, code});
  } else {
    SetParts(dlg, IDC_TEXTHINWEIS, {});
  }
}

// "&1 1.234,56 DM": Alt+1 chooses it.
void ShowChoice(HWND btn, int k, const ZanFind::Found& f) {
  char16_t amount[MaxStrLen] = {};
  ZanMarked::AmountText(f.amount, amount);
  wchar_t code[ZanUi::LabelLen] = {};
  if (f.currency >= 0) ZanUi::CurrencyCode(f.currency, code, ZanUi::LabelLen);
  const wchar_t key[] = {L'&', static_cast<wchar_t>(L'1' + k), L' ', L'\0'};
  wchar_t label[LabelRoom] = {};
  lstrcpynW(label, key, LabelRoom);
  lstrcatW(label, Wide(amount));
  if (code[0] != L'\0') {
    lstrcatW(label, L" ");
    lstrcatW(label, code);
  }
  SetWindowTextW(btn, label);
}

// Fills the bands of the marked text and leaves out those without content, lowest first.
void ShowMarked(HWND dlg, const ZanMarked::Marked& m) {
  if (!m.shown) {
    Collapse(dlg, IDC_MARKIERT, IDC_HINWEIS);
    return;
  }
  ShowMarkedLine(Item(dlg, IDC_MARKIERT), m.line);
  for (int k = 0; k < ZanMarked::MaxChoices; ++k) {
    if (k < m.count) ShowChoice(Item(dlg, IDC_WAHL1 + k), k, m.choices[k]);
    else Remove(Item(dlg, IDC_WAHL1 + k));
  }
  const int rows = (m.count + ChoicesPerRow - 1) / ChoicesPerRow;
  const int maxRows = ZanMarked::MaxChoices / ChoicesPerRow;
  for (int row = maxRows - 1; row >= rows; --row) {
    const int next = row + 1 < maxRows ? IDC_WAHL1 + (row + 1) * ChoicesPerRow : IDC_HINWEIS;
    Collapse(dlg, IDC_WAHL1 + row * ChoicesPerRow, next);
  }
  if (m.nothingAtStart) SetParts(dlg, IDC_TEXTHINWEIS, {HintNothingAtStart});
  else ShowTextCurrency(dlg, m.currency);
  // The line stays for a choice whose currency it will name.
  bool named = m.currency >= 0 || m.nothingAtStart;
  for (int k = 0; k < m.count; ++k) named = named || m.choices[k].currency >= 0;
  if (!named) Collapse(dlg, IDC_TEXTHINWEIS, IDC_WAHL1);
}

// A choice goes into the amount field, and its currency, when it has one, into "Von".
void Choose(HWND dlg, int k) {
  const ZanMarked::Marked& m = MarkedOf(dlg);
  if (k < 0 || k >= m.count) return;
  const ZanFind::Found& f = m.choices[k];
  if (f.currency >= 0) {
    ZanUi::SelectCurrency(Item(dlg, IDC_QUELLE), f.currency);
    FillRows(Item(dlg, IDC_LISTE), Source(dlg));
  }
  ShowTextCurrency(dlg, f.currency);
  char16_t amount[MaxStrLen] = {};
  ZanMarked::AmountText(f.amount, amount);
  HWND edit = Item(dlg, IDC_BETRAG);
  SetWindowTextW(edit, Wide(amount));
  Recalc(dlg);
  SetFocus(edit);
  SendMessageW(edit, EM_SETSEL, 0, -1);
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
  const Start& start = *reinterpret_cast<const Start*>(lParam);
  const ZanMarked::Marked& m = *start.marked;
  SetWindowLongPtrW(dlg, DWLP_USER, reinterpret_cast<LONG_PTR>(start.marked));
  SetupList(Item(dlg, IDC_LISTE));
  ZanUi::FillCurrencyCombo(Item(dlg, IDC_QUELLE), m.currency >= 0 ? m.currency : ZanSettings::Load().quelle);
  FillRows(Item(dlg, IDC_LISTE), Source(dlg));
  SetInitialText(dlg, start.text);
  Recalc(dlg);
  ShowMarked(dlg, m);
  ZanUi::CenterOnPointerMonitor(dlg);
  ZanUi::SetIcons(dlg);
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
      if (LOWORD(wParam) >= IDC_WAHL1 && LOWORD(wParam) <= IDC_WAHL6 && HIWORD(wParam) == BN_CLICKED) {
        Choose(dlg, LOWORD(wParam) - IDC_WAHL1);
        return TRUE;
      }
      return FALSE;
  }
}

INT_PTR CALLBACK DlgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG: return On_WM_INITDIALOG(dlg, lParam);
    case WM_COMMAND: return On_WM_COMMAND(dlg, wParam);
    case WM_DPICHANGED: return ZanUi::On_WM_DPICHANGED(dlg);
    case ZanUi::WM_DPI_FOLLOW:
      FitColumns(Item(dlg, IDC_LISTE));
      if (MarkedOf(dlg).shown) ShowMarkedLine(Item(dlg, IDC_MARKIERT), MarkedOf(dlg).line);
      ZanUi::SetIcons(dlg);
      return TRUE;
    case WM_DESTROY:
      ZanUi::DropIcons(dlg);
      return FALSE;
    default: return FALSE;
  }
}

}  // namespace

void Show(const char* text) {
  ZanUi::InitControls();
  Start start = {text == nullptr ? "" : text, nullptr};
  ClipText block;
  ZanMarked::Marked marked;
  ZanMarked::Read(start.text[0] != '\0' ? ReadClipboard(block) : std::u16string_view(), start.text, marked);
  start.marked = &marked;
  DialogBoxParamW(ZanUi::instance, MAKEINTRESOURCEW(IDD_UMRECHNEN), nullptr, DlgProc,
                  reinterpret_cast<LPARAM>(&start));
}

}  // namespace ZanCalc
