#include "converter/ZanBand.h"

#include <initializer_list>
#include <string_view>
#include <type_traits>

#include "converter/ZanHint.h"
#include "converter/ZantoRes.h"

namespace ZanBand {
namespace {

using ZanHint::CodeOf;
using ZanHint::Hint;
using ZanHint::Put;
using ZanUi::Wide;

constexpr std::wstring_view HintMarked = L"Markiert: \u201E";
constexpr wchar_t HintMarkedEnd = L'\u201C';
constexpr wchar_t Ellipsis = L'\u2026';
// "Markiert: „", the longest line the text keeps, "…", "“" and the terminator.
constexpr std::size_t MarkedLineLen = HintMarked.size() + std::extent_v<decltype(ZanMarked::Marked::line)> + 2;
constexpr const wchar_t* HintTextCurrency = L"W\u00E4hrung aus dem Text: ";
constexpr const wchar_t* HintOtherText = L"Der Text nennt ";
constexpr const wchar_t* HintConverted = L"umgerechnet wird ";
constexpr const wchar_t* HintNoMoney = L"In der Markierung steht kein Geldbetrag.";

HGDIOBJ FontOf(HWND ctl) { return reinterpret_cast<HGDIOBJ>(SendMessageW(ctl, WM_GETFONT, 0, 0)); }

// The control's device context with the control's font in it, from the constructor to the
// destructor, which puts the old font back and releases the context.
class FontDC {
 public:
  explicit FontDC(HWND ctl) : ctl(ctl), dc(GetDC(ctl)), old(SelectObject(dc, FontOf(ctl))) {}
  ~FontDC() {
    SelectObject(dc, old);
    ReleaseDC(ctl, dc);
  }
  FontDC(const FontDC&) = delete;
  FontDC& operator=(const FontDC&) = delete;
  HDC Get() const { return dc; }

 private:
  HWND ctl;
  HDC dc;
  HGDIOBJ old;
};

// The width in pixels of the n characters of text in the control's font.
LONG TextWidth(const FontDC& dc, const wchar_t* text, std::size_t n) {
  SIZE size = {};
  GetTextExtentPoint32W(dc.Get(), text, static_cast<int>(n), &size);
  return size.cx;
}

void Remove(HWND ctl) {
  ShowWindow(ctl, SW_HIDE);
  EnableWindow(ctl, FALSE);  // no mnemonic, no tab stop
}

// The line as shown with its first keep characters, of len: "…" when it is cut.
std::size_t Frame(wchar_t* text, const char16_t* line, std::size_t keep, std::size_t len) {
  std::size_t n = 0;
  for (wchar_t c : HintMarked) text[n++] = c;
  std::size_t shown = keep;
  while (keep < len && shown > 0 && line[shown - 1] == u' ') --shown;
  for (std::size_t i = 0; i < shown; ++i) text[n++] = static_cast<wchar_t>(line[i]);
  if (keep < len) text[n++] = Ellipsis;
  text[n++] = HintMarkedEnd;
  text[n] = L'\0';
  return n;
}

// What a text says of the currency of f, taken or not: "Franc: als BEF angenommen.", "Der Text
// nennt CHF; …", or, for a currency of the text when named is set, "Währung aus dem Text: DM".
void PutCurrencyNote(Hint& h, const ZanFind::Found& f, int source, bool named) {
  if (f.currency >= 0 && f.francAssumed) {
    Put(h, {ZanHint::Franc, CodeOf(f.currency).text, ZanHint::FrancEnd});
  } else if (f.currency >= 0 && named) {
    Put(h, {HintTextCurrency, CodeOf(f.currency).text});
  } else if (f.currency < 0 && f.other[0] != '\0') {
    Put(h, {HintOtherText, ZanHint::OtherOf(f).text, ZanHint::OtherEnd, L" ", ZanHint::ConvertedFrom,
            CodeOf(source).text, ZanHint::CheckSource, L"."});
  }
}

// "Alt+1: 1.234,56 DM": Alt+1 chooses it, the key set apart from the amount.
void ShowChoice(HWND btn, int k, const ZanFind::Found& f) {
  const wchar_t digit[] = {static_cast<wchar_t>(L'1' + k), L'\0'};
  const ZanHint::Amount amount = ZanHint::AmountOf(f.amount);
  const ZanHint::Code code = f.currency >= 0 ? CodeOf(f.currency) : ZanHint::OtherOf(f);
  Hint label = {};
  Put(label, {L"Alt+&", digit, L": ", Wide(amount.text), code.text[0] != L'\0' ? L" " : L"", code.text});
  SetWindowTextW(btn, label.text);
}

// Why the dialog starts with another amount than the capture handed over, in one sentence:
// "Die erste Zahl der Markierung („1998“) ist kein Geldbetrag; umgerechnet wird 1.440,00 DM."
void PutWhy(Hint& h, const ZanMarked::Marked& m, int source) {
  using ZanMarked::Why;
  const wchar_t* first = Wide(m.first);
  const ZanHint::Amount amount = ZanHint::AmountOf(m.start.amount);
  const ZanHint::Amount handed = ZanHint::AmountOf(m.handed);
  const ZanHint::Code code = CodeOf(source);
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
void ShowNote(HWND dlg, const ZanMarked::Marked& m, int source) {
  Hint why = {};
  PutWhy(why, m, source);
  Hint currency = {};
  PutCurrencyNote(currency, m.start, source, m.why == ZanMarked::Why::Handed);
  Put(why, {why.len > 0 && currency.len > 0 ? L" " : L"", currency.text});
  SetDlgItemTextW(dlg, IDC_TEXTHINWEIS, why.text);
}

}  // namespace

void Show(HWND dlg, const ZanMarked::Marked& m, int source) {
  if (m.shown) {
    ShowLine(GetDlgItem(dlg, IDC_MARKIERT), m.line);
    ShowNote(dlg, m, source);
  }
  for (int k = 0; k < ZanMarked::MaxChoices; ++k) {
    if (k < m.count) ShowChoice(GetDlgItem(dlg, IDC_WAHL1 + k), k, m.choices[k]);
    else Remove(GetDlgItem(dlg, IDC_WAHL1 + k));
  }
  if (m.count == 0) Remove(GetDlgItem(dlg, IDC_AUCH));
}

void ShowLine(HWND ctl, const char16_t* line) {
  RECT rc = {};
  GetClientRect(ctl, &rc);
  const std::size_t len = std::u16string_view(line).size();
  wchar_t text[MarkedLineLen] = {};
  {
    const FontDC dc(ctl);
    std::size_t keep = len;
    while (TextWidth(dc, text, Frame(text, line, keep, len)) > rc.right && keep > 0) --keep;
  }
  SetWindowTextW(ctl, text);
}

void ShowChoiceNote(HWND dlg, const ZanFind::Found& f, int source) {
  Hint note = {};
  PutCurrencyNote(note, f, source, true);
  SetDlgItemTextW(dlg, IDC_TEXTHINWEIS, note.text);
}

}  // namespace ZanBand
