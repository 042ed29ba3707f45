// The converter library Zanto.dll, imported by name at load time.
#pragma once

extern "C" {

// Opens the converter dialog for an amount text in German notation ("1.234,56"), or for the
// empty text. The text lives in the caller's buffer: the library copies what it keeps.
__declspec(dllimport) void __stdcall ShowCalc(const char* text);

// Opens the settings dialog.
__declspec(dllimport) void __stdcall ShowOptions();

}
