// The converter dialog's texts put together from parts: an amount, a currency code and the
// words around them, as one line or two for a static control.
//   Hint h = {};  Put(h, {L"Umgerechnet aus ", ZanUi::Wide(AmountOf({false, 63122, 2}).text), L" ", CodeOf(0).text});
//   -> h.text "Umgerechnet aus 631,22 EUR", h.len 26
#pragma once

#include <windows.h>

#include <initializer_list>

#include "converter/ZanUi.h"
#include "currency/ZanExact.h"
#include "recognition/ZanFind.h"
#include "text/ZanStrings.h"

namespace ZanHint {

// The words around an amount and two currency labels in the longest hint.
constexpr int WordsLen = 40;
constexpr int Len = ZanStrings::MaxStrLen + 2 * ZanUi::LabelLen + WordsLen;

// A text of at most Len - 1 characters, 0-terminated; len characters so far.
struct Hint {
  wchar_t text[Len];
  int len;
};

// Appends the parts one after another; what does not fit is left off.
void Put(Hint& h, std::initializer_list<const wchar_t*> parts);

// Shows the parts one after another in the dialog's control id.
void Set(HWND dlg, int id, std::initializer_list<const wchar_t*> parts);

// A currency's code as the dialog shows it: CodeOf(2).text "DM"; "" for an index out of range.
// OtherOf gives the ISO code of a currency outside the twelve: "USD" for {…, other "USD"}.
struct Code {
  wchar_t text[ZanUi::LabelLen];
};
Code CodeOf(int currency);
Code OtherOf(const ZanFind::Found& f);

// An amount as the amount field reads it back: AmountOf({false, 123456, 2}).text u"1.234,56";
// u"" when it does not fit.
struct Amount {
  char16_t text[ZanStrings::MaxStrLen];
};
Amount AmountOf(const ZanExact::Decimal& amount);

}  // namespace ZanHint
