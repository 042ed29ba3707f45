// ANSI texts in Windows' terms: a text in a global memory block as the clipboard takes it, and
// a text in the system's ANSI code page as the capture reads it. Windows only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "text/ZanStrings.h"

namespace ZanAnsi {

// Least size in bytes of the blocks ApiToGHdl makes.
constexpr std::size_t MinBlock = 256;

// Copies str (null counts as "") into a new GMEM_MOVEABLE | GMEM_DDESHARE block of
// max(MinBlock, length + 1) bytes, as the clipboard takes it. Returns the block's handle, or 0 when
// it cannot be allocated, locked or unlocked (a block already made is then freed).
std::uintptr_t ApiToGHdl(ZanStrings::IoStr str);

// The most bytes a character takes in an ANSI code page (a double-byte one), and so the room
// AsCaptured needs for all it can give: a character for each byte.
constexpr int MaxCharBytes = 2;
constexpr std::size_t CapturedLen = MaxCharBytes * ZanStrings::MaxStrLen;

// The text as the capture reads an amount from it: its CF_TEXT form, which the system makes of
// CF_UNICODETEXT in the ANSI code page with its best fit (U+2212 becomes "-", a full-width digit
// the digit), each byte one character as the capture widens it; of text's first
// ZanStrings::MaxStrLen characters, in out and cut to its size: u"\u2212 12,50 \uFF11" -> u"- 12,50 1".
std::u16string_view AsCaptured(std::u16string_view text, std::span<char16_t> out);

}  // namespace ZanAnsi
