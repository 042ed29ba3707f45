#include "converter/ZanField.h"

#include <algorithm>
#include <span>
#include <string_view>

#include "converter/ZanHint.h"
#include "converter/ZanRows.h"
#include "converter/ZanSettings.h"
#include "converter/ZanUi.h"
#include "converter/ZantoRes.h"
#include "currency/ZanExact.h"
#include "recognition/ZanFind.h"
#include "recognition/ZanMarked.h"
#include "text/ZanChars.h"
#include "text/ZanStrings.h"

namespace ZanField {
namespace {

using ZanHint::CodeOf;
using ZanHint::Hint;
using ZanHint::OtherOf;
using ZanHint::Put;
using ZanUi::Wide;
using ZanStrings::MaxStrLen;

constexpr std::size_t TypedRoom = 16;  // the amounts of the typed text looked at

constexpr const wchar_t* HintEmpty = L"Bitte einen Betrag eingeben, zum Beispiel 1.234,56.";
constexpr const wchar_t* HintNoAmount =
    L"Kein Betrag erkannt. Bitte einen Betrag wie 1.234,56 oder 1234.56 eingeben.";
constexpr const wchar_t* HintTooManyDigits =
    L"Der Betrag hat mehr als 15 Ziffern. Genau umgerechnet werden Betr\u00E4ge bis 15 Ziffern, "
    L"zum Beispiel 9.999.999.999.999,99.";
constexpr const wchar_t* HintTyped = L"gelesen: ";
constexpr const wchar_t* HintTypedCurrency = L"W\u00E4hrung aus der Eingabe: ";
constexpr const wchar_t* HintOtherTyped = L"Die Eingabe nennt ";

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

// Whether the typed text holds more than one amount in one of the notations the field reads:
// words, currency signs, a second amount.
bool HoldsMore(std::u16string_view text, std::size_t amounts) {
  return amounts > 1 || !std::all_of(text.begin(), text.end(), ZanChars::IsAmountChar);
}

// "Umgerechnet aus 1.234,56 DM:", after what the typed text says of its currency
// ("Währung aus der Eingabe: DM", "Die Eingabe nennt USD; …") or, when it holds more than the
// amount, "gelesen: 1.234,56".
void ShowReadHint(HWND dlg, const ZanFind::Found& f, int source, bool more) {
  const ZanHint::Amount read = ZanHint::AmountOf(f.exact);
  const bool other = f.currency < 0 && f.other[0] != '\0';
  Hint h = {};
  if (f.currency == source && f.francAssumed) {
    Put(h, {Wide(ZanMarked::FrancTaken), CodeOf(source).text, Wide(ZanMarked::FrancEnd), L"\n"});
  }
  else if (f.currency == source) Put(h, {HintTypedCurrency, CodeOf(source).text, L"\n"});
  else if (other) Put(h, {HintOtherTyped, OtherOf(f).text, Wide(ZanMarked::OtherEnd), L"\n"});
  else if (more) Put(h, {HintTyped, Wide(read.text), L"\n"});
  const wchar_t* check = other ? Wide(ZanMarked::CheckSource) : L"";
  Put(h, {Wide(ZanMarked::ConvertedFrom), Wide(read.text), L" ", CodeOf(source).text, check, L":"});
  SetDlgItemTextW(dlg, IDC_HINWEIS, h.text);
}

// The amount of the typed text: the likeliest, else the first; its franc as the dialog takes it.
std::size_t TypedAmount(std::u16string_view typed, std::int32_t franc, ZanFind::Found& amount) {
  ZanFind::Found found[TypedRoom];
  const std::size_t amounts = ZanFind::Amounts(typed, found);
  const std::size_t likeliest = ZanFind::Likeliest(typed, std::span<const ZanFind::Found>(found, amounts));
  if (amounts > 0) amount = found[likeliest < amounts ? likeliest : 0];
  ZanMarked::TakeFranc(amount, franc);
  return amounts;
}

// Every row's amount converted from amount in source; false when none could be.
bool ConvertRows(HWND list, const ZanFind::Found& amount, bool any, int source) {
  const bool exactly = any && amount.exactKnown;
  bool converted = false;
  const int rows = ZanRows::Count(list);
  for (int row = 0; row < rows; ++row) {
    char16_t out[MaxStrLen] = {};
    const bool ok = exactly && ConvertRow(amount.exact, source, ZanRows::CurrencyOf(list, row), out);
    ZanRows::SetAmount(list, row, Wide(out));
    converted = converted || ok;
  }
  return converted;
}

}  // namespace

int Source(HWND dlg) {
  return ZanUi::SelectedCurrency(GetDlgItem(dlg, IDC_QUELLE), ZanSettings::DefaultQuelle);
}

void SetText(HWND dlg, const wchar_t* text) {
  HWND edit = GetDlgItem(dlg, IDC_BETRAG);
  SetWindowTextW(edit, text);
  SendMessageW(edit, EM_SETSEL, 0, -1);
}

void Recalc(HWND dlg, bool typing, std::int32_t franc) {
  HWND list = GetDlgItem(dlg, IDC_LISTE);
  char16_t text[MaxStrLen] = {};
  ReadAmountText(dlg, text);
  const std::u16string_view typed(text);
  ZanFind::Found first = {};
  first.currency = -1;
  const std::size_t amounts = TypedAmount(typed, franc, first);
  if (typing && first.currency >= 0 && first.currency != Source(dlg)) {
    ZanUi::SelectCurrency(GetDlgItem(dlg, IDC_QUELLE), first.currency);
    ZanRows::Fill(list, first.currency);
  }
  const int source = Source(dlg);
  if (ConvertRows(list, first, amounts > 0, source)) ShowReadHint(dlg, first, source, HoldsMore(typed, amounts));
  else if (amounts > 0) ZanHint::Set(dlg, IDC_HINWEIS, {HintTooManyDigits});
  else ZanHint::Set(dlg, IDC_HINWEIS, {text[0] == u'\0' ? HintEmpty : HintNoAmount});
}

}  // namespace ZanField
