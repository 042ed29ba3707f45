// The whole-text view "Zanto – Ganzen Text umrechnen": the marked text with every amount
// converted (ZanRewrite), for copying or pasting back over the marking.
//
// The user chooses the target currency (EUR at first), whether the converted amount is added in
// brackets ("Euro-Betrag ergänzen", the default) or replaces the amount ("ersetzen"), and
// whether amounts without a currency are read in the "Von" currency (off at first). The
// read-only preview and the count ("3 Beträge umgerechnet, 1 ohne Währung übergangen") follow
// every change at once.
//
// The preview shows the converted text's first lines, each cut to what the box shows
// (PreviewLines, PreviewColumns, PreviewChars), so that a change answers at once also for one
// line of 64k characters; what it leaves out ends in "…". Kopieren takes the whole text.
//
// It takes markings of up to ZanFind::MaxText characters (16.777.216) whole; of a longer one it
// converts the lines within that limit and says so above the preview: "Vorschau (Markierung
// über 16.777.216 Zeichen: nur ihr Anfang):".
//
// "Kopieren" (Enter) puts the converted text on the clipboard as CF_UNICODETEXT and CF_TEXT and
// closes, once the clipboard is seen to hold it (ZanHeld). "Einfügen" (Alt+F) pastes it over the
// marking: it copies it, brings the marked window to the front and sends it Ctrl+V, and closes.
// It pastes nothing, stays open and says why in the status line when
//   the marked text went on after a 0 character, or was longer than the view takes (cut);
//   the window is closed, hidden, minimised (it is restored: Einfügen again pastes), does not
//   answer within HungWaitMs, is disabled (it shows a dialog of its own), cannot be brought to
//   the front, or has the keyboard in another control than when the text was marked;
//   the clipboard does not hold the text, or has been changed since Zanto put it there.
//   "Nicht eingefügt: das Fenster „brief.txt - Editor“ ist minimiert."
// Esc closes and leaves the clipboard alone.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string_view>

#include "converter/ZanUi.h"

namespace ZanWhole {

constexpr std::size_t PreviewLines = 200;
constexpr std::size_t PreviewColumns = 160;
constexpr std::size_t PreviewChars = 8000;
constexpr DWORD HungWaitMs = 1000;

struct Marked {
  std::u16string_view text;  // the whole marked text as the capture copied it, up to a 0
  bool nul;                  // the marking went on after a 0 character
  bool cut;                  // the marking went on beyond what the capture hands on
  ZanUi::Target target;      // the window it was marked in; wnd null when none is known
  std::int32_t von;          // the converter's source currency: what amounts without one are read as
};

// Runs the modal view over owner; true when the converted text went to the clipboard (and, for
// "Einfügen", into the target window), false when the user closed it with Esc.
bool Show(HWND owner, const Marked& marked);

}  // namespace ZanWhole
