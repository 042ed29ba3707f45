// The converter dialog "Zanto – Umrechnen".
//
// Shows an amount in an editable field, a source currency ("Von": the default from the
// settings, "DM" until the user chooses another) and one row for every other currency of the
// table: code, name and the amount converted exactly and rounded once to the cent (ZanExact),
// e.g. for "1.234,56" from DM the row "EUR  Euro  631,22", for "12,50" from EUR the row
// "ESP ... 2.079,83" (ZanChange::Change, on doubles, gives 2.079,82). The rows follow every
// keystroke and every way a choice in "Von" ends. A currency typed with the amount ("5 DM")
// sets "Von"; another currency ("$ 100") is named. Text without a recognisable amount shows a
// hint and no amounts at all, and so does an amount of more than 15 digits; the empty text
// shows an empty field ready for typing.
//
// When the capture hands over the marked text it read the amount from, the dialog shows that
// text as one line and starts with the amount the text means (ZanMarked), its currency as
// "Von", and a note on it in the text's own notation ("Markiert: „3 200 francs“ – gelesen als
// 3.200,00 FRF"), with why when that is not the handed one; the text's money-like amounts,
// that one first, are choices ("Alt+1: 170,28 DM"), each with its note once chosen; typing
// takes the note away. A figure of more than 15 significant digits stands in the field as the
// text writes it. Text without money starts with an empty field.
//
// "Kopieren" puts the chosen row's amount ("7,27") on the clipboard and says so ("Kopiert: 7,27 €
// (EUR)"); the row chosen is that of the currency the user chose (EUR at first), through new
// amounts and sources, DM standing in while it is the source. Enter copies and closes, Esc
// closes. When nothing can be copied, Enter leaves the dialog open with the reason shown.
// "Text umrechnen" (Alt+T), offered when the dialog shows the capture's marked text, opens the
// whole-text view of that text (ZanWhole); when the view copies or pastes, the dialog closes too.
// The dialog has one fixed layout, opens centred on the monitor that holds the pointer, and
// takes the foreground once shown.
#pragma once

#include <string_view>

namespace ZanCalc {

// Runs the modal dialog for an ANSI amount text, the one the capture hands over, with the
// marked text it read (empty for none) and what it noticed (ZantoLib::Cut, Nul, Busy, Changed);
// returns when it closes. Null, and a text of more than 254 characters, open the dialog with an
// empty field. Busy and Changed are said in the dialog; a Cut text is shown but not offered to
// the whole-text view, which would paste it back over the whole marking. While a converter is
// open, a further Show brings it to the front and returns at once.
void Show(const char* text, std::u16string_view marked, unsigned flags);

}  // namespace ZanCalc
