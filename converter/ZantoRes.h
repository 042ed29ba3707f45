// Resource ids of the converter library, shared by Zanto.rc and the dialog code.
#pragma once

#define IDI_ZANTO 1            // the dialogs' icon: the euro coin
#define IDD_UMRECHNEN 100      // converter dialog "Zanto – Umrechnen"
#define IDD_EINSTELLUNGEN 200  // settings dialog "Zanto – Einstellungen"
#define IDD_GANZTEXT 300       // whole-text view "Zanto – Ganzen Text umrechnen"

// Converter dialog
#define IDC_BETRAG 101    // amount field
#define IDC_QUELLE 102    // source currency
#define IDC_HINWEIS 103   // how the amount was read, or why nothing is shown
#define IDC_LISTE 104     // one row per target currency: code, name, amount
#define IDC_KOPIEREN 105  // copies the chosen row's amount
#define IDC_MARKIERT 106     // the marked text, one line
#define IDC_TEXTHINWEIS 107  // what the dialog made of the marked text: why this amount, its currency
#define IDC_AUCH 108         // label of the choices
#define IDC_WAHL1 111        // the other money-like amounts of the marked text, one button each: IDC_WAHL1 + k
#define IDC_WAHL2 112
#define IDC_WAHL3 113
#define IDC_WAHL4 114
#define IDC_WAHL5 115
#define IDC_WAHL6 116

// Settings dialog
#define IDC_OPT_QUELLE 201    // default source currency
#define IDC_OPT_HOTKEY 202    // conversion hotkey
#define IDC_OPT_STATUS 203    // why the chosen hotkey cannot be used
#define IDC_OPT_STANDARD 204  // resets the controls to the defaults
#define IDC_OPT_WIEDERHERSTELLEN 205  // the capture puts the clipboard's earlier content back

// Whole-text view, and the converter dialog's button that opens it
#define IDC_TEXTUMRECHNEN 301  // converter dialog: "Text umrechnen"
#define IDC_GT_ZIEL 310        // target currency
#define IDC_GT_ERGAENZEN 311   // the converted amount in brackets after each amount
#define IDC_GT_ERSETZEN 312    // the converted amount in place of each amount
#define IDC_GT_OHNE 313        // amounts without a currency are read in IDC_GT_VON
#define IDC_GT_VON 314
#define IDC_GT_VORSCHAU 315    // the converted text, read-only
#define IDC_GT_ZAHL 316        // how many amounts were converted and passed over
#define IDC_GT_EINFUEGEN 317   // pastes the converted text over the marking
#define IDC_GT_UMFANG 318      // above the preview: says when the view converts only the marking's start

// Labels that nothing refers to
#define IDC_LABEL (-1)
