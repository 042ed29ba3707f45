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

#include "recognition/ZanFind.h"
#include "recognition/ZanMarked.h"
#include "converter/ZanOnce.h"
#include "converter/ZantoRes.h"
#include "converter/ZanSettings.h"
#include "converter/ZanUi.h"
#include "converter/ZanWhole.h"
#include "currency/ZanDigits.h"
#include "currency/ZanExact.h"
#include "currency/ZanKurs.h"
#include "protocol/ZanGen.h"
#include "text/ZanChars.h"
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
constexpr const wchar_t* HintTypedCurrency = L"W\u00E4hrung aus der Eingabe: ";
constexpr const wchar_t* HintFranc = L"Franc: als ";
constexpr const wchar_t* HintFrancEnd = L" angenommen.";
constexpr const wchar_t* HintOtherText = L"Der Text nennt ";
constexpr const wchar_t* HintOtherTyped = L"Die Eingabe nennt ";
constexpr const wchar_t* HintOtherEnd = L"; Zanto rechnet nur Euro und die elf fr\u00FCheren W\u00E4hrungen um.";
constexpr const wchar_t* HintCheckSource = L" \u2013 bitte \u201EVon\u201C pr\u00FCfen";
constexpr const wchar_t* HintConverted = L"umgerechnet wird ";
constexpr const wchar_t* HintNoMoney = L"In der Markierung steht kein Geldbetrag.";
constexpr wchar_t Ellipsis = L'\u2026';
constexpr const wchar_t* HintNothingToCopy = L"Kein Betrag zum Kopieren.";
constexpr const wchar_t* HintCopied = L" in die Zwischenablage kopiert.";
constexpr const wchar_t* HintClipboardBusy =
    L"Nicht kopiert: Die Zwischenablage ist belegt, oder ein anderes Programm antwortet nicht. "
    L"Bitte gleich noch einmal kopieren.";

HWND Item(HWND dlg, int id) { return GetDlgItem(dlg, id); }

const wchar_t* Wide(const char16_t* text) { return reinterpret_cast<const wchar_t*>(text); }

// What Show hands to the dialog, kept in the dialog's DWLP_USER.
struct Start {
  const char* text;
  const ZanMarked::Marked* marked;
  int quelle;  // the default source
  std::u16string_view whole;  // the marked text, when it is the capture's
  HWND target;                // the window it was marked in
};

const Start& StartOf(HWND dlg) { return *reinterpret_cast<const Start*>(GetWindowLongPtrW(dlg, DWLP_USER)); }

// The dialog's view of the marked text.
const ZanMarked::Marked& MarkedOf(HWND dlg) { return *StartOf(dlg).marked; }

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

// A text put together from parts; what does not fit is left off.
struct Hint {
  wchar_t text[HintLen];
  int len;
};

void Put(Hint& h, std::initializer_list<const wchar_t*> parts) {
  for (const wchar_t* part : parts) {
    for (; *part != L'\0' && h.len < HintLen - 1; ++part) h.text[h.len++] = *part;
  }
  h.text[h.len] = L'\0';
}

// Shows the parts one after another in control id.
void SetParts(HWND dlg, int id, std::initializer_list<const wchar_t*> parts) {
  Hint h = {};
  Put(h, parts);
  SetDlgItemTextW(dlg, id, h.text);
}

void SetHint(HWND dlg, std::initializer_list<const wchar_t*> parts) { SetParts(dlg, IDC_HINWEIS, parts); }

// A currency's code, or an ISO code of another currency, as the dialog shows it.
struct Code {
  wchar_t text[ZanUi::LabelLen];
};

Code CodeOf(int currency) {
  Code c = {};
  ZanUi::CurrencyCode(currency, c.text, ZanUi::LabelLen);
  return c;
}

Code OtherOf(const ZanFind::Found& f) {
  Code c = {};
  for (int i = 0; i < 3 && f.other[i] != '\0'; ++i) c.text[i] = static_cast<unsigned char>(f.other[i]);
  return c;
}

// An amount as the field reads it back.
struct Amount {
  char16_t text[MaxStrLen];
};

Amount AmountOf(double amount) {
  Amount a = {};
  ZanMarked::AmountText(amount, a.text);
  return a;
}

// What a text says of the currency of f, taken or not: "Franc: als BEF angenommen.", "Der Text
// nennt CHF; …", or, for a currency of the text when named is set, "Währung aus dem Text: DM".
void PutCurrencyNote(Hint& h, const ZanFind::Found& f, int source, const wchar_t* other, bool named) {
  if (f.currency >= 0 && f.francAssumed) {
    Put(h, {HintFranc, CodeOf(f.currency).text, HintFrancEnd});
  } else if (f.currency >= 0 && named) {
    Put(h, {HintTextCurrency, CodeOf(f.currency).text});
  } else if (f.currency < 0 && f.other[0] != '\0') {
    Put(h, {other, OtherOf(f).text, HintOtherEnd, L" Umgerechnet aus ", CodeOf(source).text, HintCheckSource, L"."});
  }
}

// Whether the typed text holds more than one amount in one of the notations the field reads:
// words, currency signs, a second amount.
bool HoldsMore(std::u16string_view text, std::size_t amounts) {
  auto notation = [](char16_t c) {
    return ZanChars::IsDigit(c) || ZanChars::IsGroupMark(c) || ZanChars::IsMinus(c) ||
           std::u16string_view(u".,+()$").find(c) != std::u16string_view::npos;
  };
  return amounts > 1 || !std::all_of(text.begin(), text.end(), notation);
}

// "Umgerechnet aus 1.234,56 DM:", after what the typed text says of its currency
// ("Währung aus der Eingabe: DM", "Die Eingabe nennt USD; …") or, when it holds more than the
// amount, "gelesen: 1.234,56".
void ShowReadHint(HWND dlg, const ZanFind::Found& f, int source, bool more) {
  const Amount read = AmountOf(f.amount);
  const bool other = f.currency < 0 && f.other[0] != '\0';
  Hint h = {};
  if (f.currency == source && f.francAssumed) Put(h, {HintFranc, CodeOf(source).text, HintFrancEnd, L"\n"});
  else if (f.currency == source) Put(h, {HintTypedCurrency, CodeOf(source).text, L"\n"});
  else if (other) Put(h, {HintOtherTyped, OtherOf(f).text, HintOtherEnd, L"\n"});
  else if (more) Put(h, {HintTyped, Wide(read.text), L"\n"});
  Put(h, {HintRead, Wide(read.text), L" ", CodeOf(source).text, other ? HintCheckSource : L"", L":"});
  SetDlgItemTextW(dlg, IDC_HINWEIS, h.text);
}

// The amount of the typed text: the likeliest, else the first; its franc as the dialog takes it.
std::size_t TypedAmount(HWND dlg, std::u16string_view typed, ZanFind::Found& amount) {
  ZanFind::Found found[16];
  const std::size_t amounts = ZanFind::Amounts(typed, found);
  const std::size_t likeliest = ZanFind::Likeliest(typed, std::span<const ZanFind::Found>(found, amounts));
  if (amounts > 0) amount = found[likeliest < amounts ? likeliest : 0];
  ZanMarked::TakeFranc(amount, MarkedOf(dlg).franc);
  return amounts;
}

// Recomputes every row from the amount of the typed text; rows keep no amount when it holds
// none. When the user typed it, a currency of the twelve typed with it becomes "Von".
void Recalc(HWND dlg, bool typing) {
  HWND list = Item(dlg, IDC_LISTE);
  char16_t text[MaxStrLen] = {};
  ReadAmountText(dlg, text);
  const std::u16string_view typed(text);
  ZanFind::Found first = {};
  first.currency = -1;
  const std::size_t amounts = TypedAmount(dlg, typed, first);
  if (typing && first.currency >= 0 && first.currency != Source(dlg)) {
    ZanUi::SelectCurrency(Item(dlg, IDC_QUELLE), first.currency);
    FillRows(list, first.currency);
  }
  const int source = Source(dlg);
  ZanExact::Decimal exact = {};
  const bool exactly = amounts > 0 && ZanExact::FromDouble(first.amount, exact);
  bool any = false;
  const int rows = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  for (int row = 0; row < rows; ++row) {
    char16_t out[MaxStrLen] = {};
    const bool ok = exactly && ConvertRow(exact, source, RowCurrency(list, row), out);
    SetCell(list, row, ColBetrag, Wide(out));
    any = any || ok;
  }
  if (any) ShowReadHint(dlg, first, source, HoldsMore(typed, amounts));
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

void Remove(HWND ctl) {
  ShowWindow(ctl, SW_HIDE);
  EnableWindow(ctl, FALSE);  // no mnemonic, no tab stop
}

// The text as the capture read it: CF_TEXT, which the system makes of CF_UNICODETEXT in the
// ANSI code page with its best fit (U+2212 becomes "-", a full-width digit the digit), each
// byte one character as the capture widens it. The capture reads no more than MaxStrLen.
std::u16string_view AsCaptured(std::u16string_view text, std::span<char16_t> out) {
  char ansi[2 * MaxStrLen] = {};
  const int wide = static_cast<int>(std::min<std::size_t>(text.size(), MaxStrLen));
  const int n = WideCharToMultiByte(CP_ACP, 0, reinterpret_cast<const wchar_t*>(text.data()), wide, ansi,
                                    static_cast<int>(std::size(ansi)), nullptr, nullptr);
  const std::size_t len = std::min(static_cast<std::size_t>(std::max(n, 0)), out.size());
  for (std::size_t i = 0; i < len; ++i) out[i] = static_cast<unsigned char>(ansi[i]);
  return {out.data(), len};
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

// "Alt+1: 1.234,56 DM": Alt+1 chooses it, the key set apart from the amount.
void ShowChoice(HWND btn, int k, const ZanFind::Found& f) {
  const wchar_t digit[] = {static_cast<wchar_t>(L'1' + k), L'\0'};
  const Amount amount = AmountOf(f.amount);
  const Code code = f.currency >= 0 ? CodeOf(f.currency) : OtherOf(f);
  Hint label = {};
  Put(label, {L"Alt+&", digit, L": ", Wide(amount.text), code.text[0] != L'\0' ? L" " : L"", code.text});
  SetWindowTextW(btn, label.text);
}

// Why the dialog starts with another amount than the capture handed over, in one sentence:
// "Die erste Zahl der Markierung („1998“) ist kein Geldbetrag; umgerechnet wird 1.440,00 DM."
void PutWhy(Hint& h, const ZanMarked::Marked& m, int source) {
  using ZanMarked::Why;
  const wchar_t* first = Wide(m.first);
  const Amount amount = AmountOf(m.start.amount);
  const Amount handed = AmountOf(m.handed);
  const Code code = CodeOf(source);
  const std::initializer_list<const wchar_t*> converted = {HintConverted, Wide(amount.text), L" ", code.text};
  switch (m.why) {
    case Why::Handed: return;
    case Why::NoMoney: Put(h, {HintNoMoney}); return;
    case Why::FirstNotMoney: Put(h, {L"Die erste Zahl der Markierung (\u201E", first, L"\u201C) ist kein Geldbetrag; "}); break;
    case Why::FirstWeaker: Put(h, {L"Die erste Zahl der Markierung (\u201E", first, L"\u201C) sieht weniger nach Geld aus; "}); break;
    case Why::ReadShort: Put(h, {L"\u00DCbernommen wurde ", Wide(handed.text), L", der Text schreibt den Betrag anders; "}); break;
    case Why::NothingAtStart: Put(h, {L"Am Anfang der Markierung steht kein Betrag; "}); break;
  }
  Put(h, converted);
  Put(h, {L"."});
}

// What the dialog made of the marked text: why it starts with this amount, and its currency.
void ShowNote(HWND dlg, const ZanMarked::Marked& m) {
  Hint why = {};
  PutWhy(why, m, Source(dlg));
  Hint currency = {};
  PutCurrencyNote(currency, m.start, Source(dlg), HintOtherText, m.why == ZanMarked::Why::Handed);
  Put(why, {why.len > 0 && currency.len > 0 ? L" " : L"", currency.text});
  SetDlgItemTextW(dlg, IDC_TEXTHINWEIS, why.text);
}

// The marked line, what the text says of the amount and the choices, in their fixed places;
// the choice buttons not needed are hidden.
void ShowMarked(HWND dlg, const ZanMarked::Marked& m) {
  if (m.shown) {
    ShowMarkedLine(Item(dlg, IDC_MARKIERT), m.line);
    ShowNote(dlg, m);
  }
  for (int k = 0; k < ZanMarked::MaxChoices; ++k) {
    if (k < m.count) ShowChoice(Item(dlg, IDC_WAHL1 + k), k, m.choices[k]);
    else Remove(Item(dlg, IDC_WAHL1 + k));
  }
  if (m.count == 0) Remove(Item(dlg, IDC_AUCH));
}

void SetAmountText(HWND dlg, const wchar_t* text) {
  HWND edit = Item(dlg, IDC_BETRAG);
  SetWindowTextW(edit, text);
  SendMessageW(edit, EM_SETSEL, 0, -1);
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
  Hint note = {};
  PutCurrencyNote(note, f, Source(dlg), HintOtherText, true);
  SetDlgItemTextW(dlg, IDC_TEXTHINWEIS, note.text);
  SetAmountText(dlg, Wide(AmountOf(f.amount).text));
  Recalc(dlg, false);
  SetFocus(Item(dlg, IDC_BETRAG));
}

// The field starts with the amount the text means, none when the text holds no money, or,
// for a text the capture did not read, the text ShowCalc was given.
void SetInitialText(HWND dlg, const char* text, const ZanMarked::Marked& m) {
  wchar_t wide[MaxStrLen] = {};
  if (m.shown && m.why != ZanMarked::Why::NoMoney) {
    lstrcpynW(wide, Wide(AmountOf(m.start.amount).text), MaxStrLen);
  } else if (!m.shown && MultiByteToWideChar(CP_ACP, 0, text, -1, wide, MaxStrLen) == 0) {
    wide[0] = L'\0';
  }
  SendMessageW(Item(dlg, IDC_BETRAG), EM_LIMITTEXT, MaxStrLen - 1, 0);
  SetAmountText(dlg, wide);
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

// Every way a choice in "Von" can end: the pointer or a key in the open list, Enter, Esc or a
// click elsewhere, a key on the closed box. The list may show another entry than the one last
// computed (the pointer passed over it) until it closes.
bool EndsSelection(WORD code) {
  return code == CBN_SELCHANGE || code == CBN_SELENDOK || code == CBN_SELENDCANCEL || code == CBN_CLOSEUP;
}

// The rows follow the entry "Von" shows now.
void FollowSource(HWND dlg) {
  FillRows(Item(dlg, IDC_LISTE), Source(dlg));
  Recalc(dlg, false);
}

INT_PTR On_WM_INITDIALOG(HWND dlg, LPARAM lParam) {
  const Start& start = *reinterpret_cast<const Start*>(lParam);
  const ZanMarked::Marked& m = *start.marked;
  SetWindowLongPtrW(dlg, DWLP_USER, lParam);
  SetupList(Item(dlg, IDC_LISTE));
  const bool fromText = m.shown && m.why != ZanMarked::Why::NoMoney && m.start.currency >= 0;
  ZanUi::FillCurrencyCombo(Item(dlg, IDC_QUELLE), fromText ? m.start.currency : start.quelle);
  FillRows(Item(dlg, IDC_LISTE), Source(dlg));
  SetInitialText(dlg, start.text, m);
  Recalc(dlg, false);
  ShowMarked(dlg, m);
  EnableWindow(Item(dlg, IDC_TEXTUMRECHNEN), m.shown);
  ZanUi::CenterOnPointerMonitor(dlg);
  ZanUi::SetIcons(dlg);
  SetFocus(Item(dlg, IDC_BETRAG));
  PostMessageW(dlg, ZanGen::WM_COME_FORWARD, 0, 0);
  return FALSE;  // focus set here
}

INT_PTR On_WM_COMMAND(HWND dlg, WPARAM wParam) {
  switch (LOWORD(wParam)) {
    case IDC_BETRAG:
      if (HIWORD(wParam) == EN_CHANGE) Recalc(dlg, true);
      return TRUE;
    case IDC_QUELLE:
      if (EndsSelection(HIWORD(wParam))) FollowSource(dlg);
      return TRUE;
    case IDC_KOPIEREN:
      CopyChosen(dlg);
      return TRUE;
    case IDC_TEXTUMRECHNEN:
      if (ZanWhole::Show(dlg, {StartOf(dlg).whole, StartOf(dlg).target, Source(dlg)})) EndDialog(dlg, IDOK);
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
    case ZanGen::WM_COME_FORWARD:
      ZanUi::ComeForward(dlg);
      return TRUE;
    case ZanGen::WM_DPI_FOLLOW:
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

// The open converter: a further Show brings it to the front.
ZanOnce::Slot slot;

}  // namespace

void Show(const char* text) {
  ZanUi::InitControls();
  Start start = {text == nullptr ? "" : text, nullptr, ZanSettings::Load().quelle, {},
                 GetForegroundWindow()};  // still the capture's window
  ClipText block;
  const std::u16string_view clip = start.text[0] != '\0' ? ReadClipboard(block) : std::u16string_view();
  char16_t captured[2 * MaxStrLen] = {};
  ZanMarked::Marked marked;
  ZanMarked::Read(clip, AsCaptured(clip, captured), start.text, start.quelle, marked);
  start.marked = &marked;
  if (marked.shown) start.whole = clip;
  ZanOnce::Run(slot, IDD_UMRECHNEN, DlgProc, reinterpret_cast<LPARAM>(&start));
}

}  // namespace ZanCalc
