// The converter dialog's band for the marked text, shown when the clipboard holds the text the
// capture read: the text as one line ("Markiert: „Summe 1.234,56 DM inkl. 170,28 DM …“"), what
// the dialog made of it ("Die erste Zahl der Markierung („1998“) ist kein Geldbetrag;
// umgerechnet wird 1.440,00 DM.", "Währung aus dem Text: DM") and the text's other money-like
// amounts as choices ("Alt+1: 170,28 DM").
#pragma once

#include <windows.h>

#include "recognition/ZanFind.h"
#include "recognition/ZanMarked.h"

namespace ZanBand {

// Shows m in the band, its notes for the source currency `source`; the choice buttons not
// needed are hidden and disabled (no mnemonic, no tab stop), with their label when there are
// none. With m.shown false only the choices are taken out.
void Show(HWND dlg, const ZanMarked::Marked& m, int source);

// "Markiert: „…“" with as much of line as the control shows in its font now, "…" where it is
// cut (trailing blanks before the cut left off): again after a change of DPI.
void ShowLine(HWND ctl, const char16_t* line);

// What the text says of the currency of a chosen amount f, with source the "Von" it leaves:
// "Franc: als BEF angenommen.", "Währung aus dem Text: DM", "Der Text nennt CHF; … Umgerechnet
// aus 12,00 DM – bitte „Von“ prüfen."; "" for an amount without a currency.
void ShowChoiceNote(HWND dlg, const ZanFind::Found& f, int source);

}  // namespace ZanBand
