// The whole-text view "Zanto – Ganzen Text umrechnen": the marked text with every amount
// converted (ZanRewrite), for copying or pasting back over the marking.
//
// The user chooses the target currency (EUR at first), whether the converted amount is added in
// brackets ("Euro-Betrag ergänzen", the default) or replaces the amount ("ersetzen"), and
// whether amounts without a currency are read in the "Von" currency (off at first). The
// read-only preview and the count ("3 Beträge umgerechnet, 1 ohne Währung übergangen") follow
// every change at once.
//
// "Kopieren" (Enter) puts the converted text on the clipboard as CF_UNICODETEXT and CF_TEXT and
// closes; "Einfügen" (Alt+F) does the same, brings the window the text was marked in back to the
// foreground and sends it Ctrl+V, so the converted text replaces the marking. Esc closes and
// leaves the clipboard alone. When the clipboard is busy or the window is gone, the view stays
// open and says so.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string_view>

namespace ZanWhole {

struct Marked {
  std::u16string_view text;  // the whole marked text as the capture copied it
  HWND target;               // the window it was marked in, null when none is known
  std::int32_t von;          // the converter's source currency: what amounts without one are read as
};

// Runs the modal view over owner; true when the converted text went to the clipboard (and, for
// "Einfügen", into the target window), false when the user closed it with Esc.
bool Show(HWND owner, const Marked& marked);

}  // namespace ZanWhole
