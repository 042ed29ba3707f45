// The converter library Zanto.dll, imported by name at load time.
#pragma once

// The library itself defines ZANTO_API as empty before including this header.
#ifndef ZANTO_API
#define ZANTO_API __declspec(dllimport)
#endif

extern "C" {

// Opens the converter dialog for an amount text in German notation ("1.234,56"), or for the
// empty text. The text lives in the caller's buffer: the library copies what it keeps.
ZANTO_API void __stdcall ShowCalc(const char* text);

// Opens the settings dialog.
ZANTO_API void __stdcall ShowOptions();

}
