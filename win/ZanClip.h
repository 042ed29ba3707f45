// The clipboard, on threads of the module's own: the bounded read, the copy of its content that
// the capture puts back, and the write-back of converted amounts. Windows only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "text/ZanStrings.h"

namespace ZanClip {

// How a bounded read of the clipboard ended.
enum class ClipRead {
  read,     // the data is in the caller's room
  none,     // the format is not on the clipboard, or the clipboard has not changed
  refused,  // an earlier read still waits for its owner, or the data could not be reached
  late,     // the clipboard's owner did not hand over the data within the wait
  stopped,  // the caller's onInput ended the wait
  busy,     // another window held the clipboard open throughout the wait
};

// One bounded read of the clipboard (see ReadClipboard).
struct ClipRequest {
  unsigned format = 0;      // the format read: 1 (CF_TEXT) or 13 (CF_UNICODETEXT)
  unsigned fallback = 0;    // read instead when format is not on the clipboard (0: none)
  bool sinceGiven = false;  // with since: none while the clipboard's sequence number is since
  std::uint32_t since = 0;
  unsigned waitMs = 0;      // the longest wait, for opening the clipboard and its data together
  bool (*onInput)() = nullptr;  // see ReadClipboard
};

// Copies the first room.size() bytes of the clipboard's data in req.format (fewer when its
// block is smaller) into room, and sets len to the bytes copied and format to the format read
// (req.format, or req.fallback when only that is there):
//   "51,13" on the clipboard as CF_TEXT, format 1, 256 bytes of room -> read, len >= 6
//   the same with format 13 -> read: the system makes the 16-bit text from the 8-bit one
//   sinceGiven, since = the sequence number before, nothing copied meanwhile -> none
//   another program holds the clipboard open 300 ms, waitMs 2000 -> read after about 300 ms
//   another program holds it open 5 s, waitMs 2000 -> busy after 2 s
//   an owner that renders its data (WM_RENDERFORMAT) only after 5 s, waitMs 2000 -> late
//   after 2 s; a read started in the next 3 s -> refused at once
// The clipboard is opened (with a window of its own) and read on a thread of the module's own,
// so an owner that renders late or never holds up only that thread. While another window holds
// the clipboard open, that thread tries again every OpenRetryMs as long as the caller waits.
// It keeps the clipboard open until the owner answers, and closes it then; until then every
// program and thread is refused the clipboard, and so is every further read: there is never a
// second thread waiting, and no format is asked for twice.
// The calling thread meanwhile answers the messages that other threads send it; with
// onInput it also wakes for posted messages and calls onInput, which takes what it wants from
// the queue; false from onInput ends the wait (stopped).
// refused: an earlier read still waits, or the data's handle or memory cannot be had. Not to
// be called from DllMain.
ClipRead ReadClipboard(const ClipRequest& req, std::span<std::byte> room, std::size_t& len, unsigned& format);
constexpr unsigned OpenRetryMs = 20;

// A copy of the clipboard's content, made before the capture's copy keystroke and put back
// after it: every format held in global memory, in the clipboard's order, at most
// MaxSavedFormats of them and MaxSavedBytes in all.
constexpr std::size_t MaxSavedFormats = 64;
constexpr std::size_t MaxSavedBytes = std::size_t{16} << 20;  // 16 MiB
struct SavedFormat {
  unsigned format;
  void* hdl;  // a global memory block of the module's own
};
struct ClipSaved {
  std::size_t count = 0;
  std::size_t bytes = 0;  // the blocks' sizes together
  std::uint32_t seq = 0;  // the clipboard's sequence number when it was read
  SavedFormat formats[MaxSavedFormats] = {};
};

// Whether a format's data can be kept as a copy: those held in global memory (text, HTML, RTF,
// file lists, device-independent bitmaps, registered formats) yes; GDI handles (CF_BITMAP,
// CF_ENHMETAFILE, CF_PALETTE, CF_METAFILEPICT and the display forms), owner-drawn and private
// formats, whose handles mean something only to their owner, no:
//   13, 1, 15, 8, 0xC0A3 -> true     2, 3, 9, 14, 0x80, 0x82, 0x200, 0x300 -> false
bool Keepable(unsigned format);

// Whether a block of size bytes still fits the copy: at most MaxSavedFormats blocks and
// MaxSavedBytes in all; a block of 0 bytes is no memory block and never fits.
//   {count 0, bytes 0}, 1000 -> true        {count 1, bytes 16 MiB - 10}, 10 -> true, 11 -> false
//   {count 64, ...}, 1 -> false
bool Fits(const ClipSaved& saved, std::size_t size);

// Copies every format the clipboard holds that is Keepable and Fits, in its order, into saved,
// and saved.seq (with want false only saved.seq, after the open that tells whether the
// clipboard is free); a format whose data cannot be had or is too large for what is left is left
// out, and so is every format asked for once SaveRenderMs have passed. Opened and read as
// ReadClipboard reads, on the same thread, with the same retries and waitMs and onInput:
//   "51,13" as CF_TEXT and 1 KiB of "HTML Format" -> saved, CF_TEXT, CF_LOCALE and the HTML;
//   CF_UNICODETEXT and CF_OEMTEXT, which the system makes of the first text form, and a
//   CF_BITMAP (as CF_DIB, which the system makes of it, it is kept) left out
// read when copied; busy when the clipboard stayed held open, late when an owner did not render
// within the wait (nothing is kept then), stopped when onInput ended the wait, refused when an
// earlier read still waits. The blocks are the caller's:
// RestoreClipboard hands them to the clipboard, FreeSaved frees them.
ClipRead SaveClipboard(const ClipRequest& req, bool want, ClipSaved& saved);
constexpr unsigned SaveRenderMs = 500;

// Puts saved back on the clipboard in place of what it holds (an empty copy empties it),
// through the write-back's owner (see SetClipboardText), waiting for it at most waitMs. The
// blocks are the clipboard's or freed afterwards, and saved is empty. True when every block
// was taken.
bool RestoreClipboard(ClipSaved& saved, unsigned waitMs);

// Frees the blocks of saved; saved is empty.
void FreeSaved(ClipSaved& saved);

// Replaces the clipboard's content by outapi as CF_TEXT (null counts as ""). The clipboard's
// owner is a message-only window on a thread of the module's own, started on first use, that
// does nothing but answer its messages: the next program that copies (and so sends the owner
// WM_DESTROYCLIPBOARD) is never held up by what the calling thread does. The caller waits for
// that thread at most WriteWaitMs (answering what other threads send it meanwhile). Not to be
// called from DllMain. True when the text is on the clipboard; false, the content kept, when
// the clipboard cannot be opened (another window holds it open); false with the clipboard left
// empty when no memory block could be made or the clipboard did not take it; false when the
// write did not end within WriteWaitMs (the previous owner does not answer its
// WM_DESTROYCLIPBOARD): the text is not put there later either, and the clipboard is left
// empty once that owner answers.
constexpr unsigned WriteWaitMs = 300;
bool SetClipboardText(ZanStrings::IoStr outapi);

// Replaces the clipboard's content by text (up to its first 0 character) as CF_UNICODETEXT and,
// for programs that read only 8-bit text, in the system's ANSI code page as CF_TEXT
// (u"12,50 \u20AC" -> "12,50 \x80" in code page 1252), through the same owner as
// SetClipboardText, with the same wait. True when both are on the clipboard; false, the content kept, when the
// clipboard cannot be opened; false with what could be put there when a block could not be
// made or was not taken.
bool SetClipboardUnicode(std::u16string_view text);

}  // namespace ZanClip
