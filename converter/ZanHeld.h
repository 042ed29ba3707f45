// Whether the clipboard holds what the library put there, and still does: "Kopieren" reports
// success only then, and "Einfügen" pastes only Zanto's own text.
#pragma once

#include <windows.h>

#include <string_view>

namespace ZanHeld {

// The clipboard as the library's write left it: its sequence number and owner window.
struct Mark {
  DWORD seq;
  HWND owner;
};

// Reads the clipboard back (bounded, ZanClip::ReadClipboard) 100 ms after a write: true, with
// mark set, when it holds exactly text, as CF_UNICODETEXT or CF_TEXT, and nothing changed it
// while it was read. False when another program replaced it (a clipboard tool that puts its own
// text there on every change), or it cannot be read within 2 s.
bool HoldsUnicode(std::u16string_view text, Mark& mark);
bool HoldsAnsi(std::string_view text, Mark& mark);

// Whether the clipboard is as mark recorded it: no program has written to it since.
bool Unchanged(const Mark& mark);

}  // namespace ZanHeld
