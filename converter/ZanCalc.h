// The converter dialog "Zanto – Umrechnen".
//
// Shows the amount text it is given in an editable field, a source currency (the default from
// the settings, "DM" until the user chooses another) and one row for every other currency of
// the table: code, name and the amount converted exactly and rounded once to the cent
// (ZanExact), e.g. for "1.234,56" from DM the row "EUR  Euro  631,22", for "12,50" from EUR the
// row "ESP ... 2.079,83" (ZanDigits::Change, on doubles, gives 2.079,82). The rows follow every
// keystroke and every change of the source. Text without a recognisable amount shows a hint and
// no amounts at all, and so does an amount of more than 15 digits; the empty text shows an
// empty field ready for typing.
//
// "Kopieren" puts the chosen row's amount ("631,22") on the clipboard; Enter copies and closes,
// Esc closes. When nothing can be copied, Enter leaves the dialog open with the reason shown.
// "Text umrechnen" (Alt+T), offered when the dialog shows the capture's marked text, opens the
// whole-text view of that text (ZanWhole); when the view copies or pastes, the dialog closes too.
// The dialog opens in front, centred on the monitor that holds the pointer.
#pragma once

namespace ZanCalc {

// Runs the modal dialog for an ANSI amount text; returns when it closes. Null, and a text of
// more than 254 characters, open the dialog with an empty field.
void Show(const char* text);

}  // namespace ZanCalc
