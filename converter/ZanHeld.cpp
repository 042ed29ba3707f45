#include "converter/ZanHeld.h"

#include <cstddef>
#include <cstring>
#include <span>
#include <vector>

#include "win/ZanClip.h"

namespace ZanHeld {
namespace {

constexpr unsigned ReadWaitMs = 2000;
// A clipboard tool that replaces what another program copied does so as soon as it hears of the
// change; the read-back waits that long first, so that it sees the tool's text.
constexpr DWORD SettleMs = 100;

// The clipboard's data in format is the bytes of text followed by a 0 character of unit bytes.
bool Holds(unsigned format, std::span<const std::byte> text, std::size_t unit, Mark& mark) {
  Sleep(SettleMs);  // the wait itself
  mark = {GetClipboardSequenceNumber(), GetClipboardOwner()};
  std::vector<std::byte> room(text.size() + unit);
  ZanClip::ClipRequest req;
  req.format = format;
  req.waitMs = ReadWaitMs;
  std::size_t len = 0;
  unsigned got = 0;
  if (ZanClip::ReadClipboard(req, room, len, got) != ZanClip::ClipRead::read || len < room.size()) return false;
  const std::vector<std::byte> zero(unit);
  return std::memcmp(room.data(), text.data(), text.size()) == 0 &&
         std::memcmp(room.data() + text.size(), zero.data(), unit) == 0 && Unchanged(mark);
}

}  // namespace

bool HoldsUnicode(std::u16string_view text, Mark& mark) {
  return Holds(CF_UNICODETEXT, std::as_bytes(std::span(text.data(), text.size())), sizeof(char16_t), mark);
}

bool HoldsAnsi(std::string_view text, Mark& mark) {
  return Holds(CF_TEXT, std::as_bytes(std::span(text.data(), text.size())), sizeof(char), mark);
}

bool Unchanged(const Mark& mark) {
  return GetClipboardSequenceNumber() == mark.seq && GetClipboardOwner() == mark.owner;
}

}  // namespace ZanHeld
