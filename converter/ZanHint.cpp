/*
 * Builds dialog texts in fixed buffers returned by value, so a temporary's text can go straight
 * into Put or Set within one expression.
 */
#include "converter/ZanHint.h"

#include <iterator>

namespace ZanHint {

void Put(Hint& h, std::initializer_list<const wchar_t*> parts) {
  for (const wchar_t* part : parts) {
    // Counting on from h.len lets a second Put continue the first; one place stays free for the
    // terminator.
    for (; *part != L'\0' && h.len < Len - 1; ++part) h.text[h.len++] = *part;
  }
  h.text[h.len] = L'\0';
}

void Set(HWND dlg, int id, std::initializer_list<const wchar_t*> parts) {
  Hint h = {};
  Put(h, parts);
  SetDlgItemTextW(dlg, id, h.text);
}

Code CodeOf(int currency) {
  Code c = {};
  ZanUi::CurrencyCode(currency, c.text, ZanUi::LabelLen);
  return c;
}

Code OtherOf(const ZanFind::Found& f) {
  Code c = {};
  for (std::size_t i = 0; i + 1 < std::size(f.other) && f.other[i] != '\0'; ++i) {
    // Through unsigned char, a negative char is not sign-extended.
    c.text[i] = static_cast<unsigned char>(f.other[i]);
  }
  return c;
}

Amount AmountOf(const ZanExact::Decimal& amount) {
  Amount a = {};
  ZanExact::Format(amount, a.text);
  return a;
}

}  // namespace ZanHint
