// The converter dialog's list of results: one row for every currency but the source, with its
// code, its name and the amount converted into it ("EUR  Euro  631,22"); a chosen row, whose
// amount "Kopieren" puts on the clipboard.
#pragma once

#include <windows.h>

#include "converter/ZanHint.h"

namespace ZanRows {

// Gives the list view its three columns, "Währung", "Name" and "Betrag" (right-aligned), as
// wide as FitColumns makes them; full-row selection.
void Setup(HWND list);

// The code column as wide as its title, the amount column as wide as the widest amount, the
// name column the rest (less a scroll bar), in pixels of the list's font: again after the
// dialog was rescaled for another DPI.
void FitColumns(HWND list);

// One row, without an amount, for every currency but source, in the table's order (source 2:
// EUR, BEF, ESP, …); the chosen currency stays chosen if it is listed, else the first row is.
void Fill(HWND list, int source);

// How many rows the list has, and the currency (table index) of row `row`.
int Count(HWND list);
int CurrencyOf(HWND list, int row);

// Shows text as the amount of row `row`; "" shows none.
void SetAmount(HWND list, int row, const wchar_t* text);

// Puts the chosen row's amount on the clipboard as ANSI text ("631,22"); note then says so
// ("631,22 EUR in die Zwischenablage kopiert."). False, with the reason in note, when no row
// is chosen or it shows no amount, or when the clipboard stays busy.
bool CopyChosen(HWND list, ZanHint::Hint& note);

}  // namespace ZanRows
