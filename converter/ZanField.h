// The converter dialog's amount field and what follows it: the amount its text holds, the
// rows' amounts converted from it and the hint above the rows ("Umgerechnet aus 1.234,56 DM:",
// or why there is nothing to convert).
#pragma once

#include <windows.h>

#include <cstdint>

namespace ZanField {

// The table index of the currency "Von" shows; ZanSettings::DefaultQuelle while it shows none.
int Source(HWND dlg);

// Puts text into the amount field, all of it marked, so that typing replaces it.
void SetText(HWND dlg, const wchar_t* text);

// Recomputes every row from the amount of the field's text (the likeliest amount, else the
// first; a franc without its country taken as `franc`) and says in the hint how it was read:
//   "1.234,56"     -> rows from 1.234,56 DM, "Umgerechnet aus 1.234,56 DM:"
//   "5 DM", typing -> "Von" becomes DM, "Währung aus der Eingabe: DM" above that line
//   "$ 100"        -> "Die Eingabe nennt USD; …" and " – bitte „Von“ prüfen" in that line
//   "abc", ""      -> rows without amounts, "Kein Betrag erkannt. …", "Bitte einen Betrag …"
// An amount of more than 15 digits converts into no row and gets a hint of its own. Only while
// the user types does a currency typed with the amount become "Von".
void Recalc(HWND dlg, bool typing, std::int32_t franc);

}  // namespace ZanField
