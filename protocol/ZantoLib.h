// The converter library Zanto.dll, imported by name at load time.
#pragma once

// The library itself defines ZANTO_API as empty before including this header.
#ifndef ZANTO_API
#define ZANTO_API __declspec(dllimport)
#endif

namespace ZantoLib {

// The most characters of the marked text that the capture hands on: all that the whole-text
// view converts (ZanFind::MaxText).
constexpr unsigned MaxMarked = 16 * 1024 * 1024;

// What the capture noticed, in ShowMarked's flags.
constexpr unsigned Cut = 1;      // text is not the whole marking: it went on beyond MaxMarked
constexpr unsigned Busy = 2;     // another program held the clipboard: nothing was read
constexpr unsigned Changed = 4;  // another program replaced what the marked window copied: nothing is handed on
constexpr unsigned Nul = 8;      // text is not the whole marking: it went on after a 0 character

}  // namespace ZantoLib

extern "C" {

// Opens the converter dialog for an amount text in German notation ("1.234,56"), or for the
// empty text. The text lives in the caller's buffer: the library copies what it keeps.
ZANTO_API void __stdcall ShowCalc(const char* text);

// Opens the converter dialog as ShowCalc does, for the capture: amount is the text ShowCalc
// would get, text the marked text the capture read (len characters, 0 characters in it count
// as text; null and 0 when nothing was read), flags what it noticed. The dialog recognises the
// marked text itself and never reads the clipboard:
//   ShowMarked("4.711,00", L"Rechnung 4711 über 1.234,56 DM", 30, 0)
//       -> starts with 1.234,56 DM, the marked line shown, why not 4711 said
//   ShowMarked("", nullptr, 0, ZantoLib::Busy)    -> an empty field and "Die Zwischenablage war
//                                                    von einem anderen Programm belegt"
//   ShowMarked("", nullptr, 0, ZantoLib::Changed) -> an empty field and "Die Zwischenablage
//                                                    wurde von einem anderen Programm geändert"
// Both texts live in the caller's buffers for the call's time.
ZANTO_API void __stdcall ShowMarked(const char* amount, const wchar_t* text, unsigned len, unsigned flags);

// 1 when the capture is to put the clipboard's earlier content back once it has read the marked
// text (the setting "Zwischenablage nach dem Umrechnen wiederherstellen", on unless the user
// turned it off), else 0.
ZANTO_API int __stdcall RestoresClipboard();

// Opens the settings dialog.
ZANTO_API void __stdcall ShowOptions();

}
