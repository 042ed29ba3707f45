#include "win/ZanClip.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "protocol/ZanGen.h"
#include "win/ZanAnsi.h"
#include "win/ZanGuard.h"
#include "win/ZanOwners.h"

namespace ZanClip {

namespace {

// --- the write-back ---

// One clipboard format and its memory block (null when none could be made).
struct Block {
  UINT format;
  HANDLE hdl;
};

// One write: made by the writer, lodged in writes, and taken out and carried out by the owner's
// thread, or taken back by a writer that gave up waiting before the owner took it.
struct Write {
  LONG number;
  std::size_t count;
  Block blocks[MaxSavedFormats];
};

// The writes on their way to the owner's thread; WM_PutText carries a token of this table.
// A write stays lodged only while its writer waits for the owner's thread (PutBlocks' wait).
constexpr int WriteRoom = 4;
ZanGuard::Slots<Write, WriteRoom> writes;

std::atomic<LONG> lastWrite;  // the number of the latest write
std::atomic<LONG> givenUp;    // the highest number of a write whose caller waits no more

bool GivenUp(LONG write) { return write <= givenUp.load(); }

void GiveUp(LONG write) {
  LONG seen = givenUp.load();
  while (seen < write && !givenUp.compare_exchange_weak(seen, write)) {
  }
}

void FreeBlocks(const Block* blocks, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i)
    if (blocks[i].hdl != nullptr) GlobalFree(blocks[i].hdl);
}

// Hands the blocks to the open clipboard when wanted, and frees each block it does not take.
// True when it took every one.
bool HandOver(const Write& write, bool wanted) {
  bool taken = wanted;
  for (std::size_t i = 0; i < write.count; ++i) {
    const Block& b = write.blocks[i];
    const bool took = wanted && b.hdl != nullptr && SetClipboardData(b.format, b.hdl) != nullptr;
    if (b.hdl != nullptr && !took) GlobalFree(b.hdl);
    taken = taken && took;
  }
  return taken;
}

// The clipboard's content becomes the blocks (or nothing, for null blocks), unless the caller
// gave up waiting meanwhile.
bool Put(HWND owner, const Write& write) {
  if (GivenUp(write.number)) return HandOver(write, false);
  const ZanOwners::Clipboard clip(owner);
  if (clip.IsOpen()) EmptyClipboard();  // waits for the previous owner's answer to WM_DESTROYCLIPBOARD
  return HandOver(write, clip.IsOpen() && !GivenUp(write.number));
}

// On the owner's thread: the write of token, or nothing for a token the writer did not lodge
// (another program's message) or took back.
LRESULT PutText(HWND owner, WPARAM token) {
  Write write;
  if (!writes.Take(token, write)) return 0;
  return Put(owner, write) ? 1 : 0;
}

LRESULT CALLBACK OwnerProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == ZanGen::WM_PutText) return PutText(wnd, wParam);
  return DefWindowProcA(wnd, msg, wParam, lParam);
}

HWND ownerWnd;      // set by the owner's thread before ownerReady
HANDLE ownerReady;   // manual-reset: ownerWnd is set

// The owner's thread does nothing but answer its window's messages, so whoever empties the
// clipboard next (EmptyClipboard sends the owner WM_DESTROYCLIPBOARD and waits) is answered at
// once, whatever the writing thread is doing meanwhile.
void OwnerLoop(HWND owner) {
  ownerWnd = owner;
  SetEvent(ownerReady);
  if (owner == nullptr) return;
  MSG msg = {};
  while (GetMessageA(&msg, nullptr, 0, 0) > 0)
    if (!ZanGuard::Foreign(msg)) DispatchMessageA(&msg);
}

constexpr ZanOwners::WindowThread OwnerThread = {ZanGen::ClipOwnerClass, OwnerProc, OwnerLoop};

// Starts the thread and waits for its window; the run's one owner, null when it could not be
// made.
BOOL CALLBACK StartOwner(PINIT_ONCE, PVOID owner, PVOID*) {
  ownerReady = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  if (ownerReady == nullptr) return TRUE;
  if (HANDLE thread = ZanOwners::StartWindowThread(OwnerThread)) {
    WaitForSingleObject(ownerReady, INFINITE);
    CloseHandle(thread);
  }
  CloseHandle(ownerReady);
  *static_cast<HWND*>(owner) = ownerWnd;
  return TRUE;
}

// The clipboard's owner: a message-only window on a thread of its own, made on first use.
// EmptyClipboard gives the clipboard to the window that opened it, and SetClipboardData fails
// without one.
HWND ClipOwner() {
  static INIT_ONCE once = INIT_ONCE_STATIC_INIT;
  static HWND owner;
  InitOnceExecuteOnce(&once, StartOwner, &owner, nullptr);
  return owner;
}

// --- the bounded read ---

// What the reading thread does with the clipboard open.
enum class Job { read, save };

// The one read at a time: set up by its caller, carried out on the reading thread. lock
// guards the fields from busy on; req, room and want do not change while busy, and saved is
// the reading thread's until it is finished.
struct Read {
  CRITICAL_SECTION lock;
  HANDLE go;    // auto-reset: a read is set up
  HANDLE done;  // the read has ended while its caller waited
  HWND wnd;     // the reading thread's window, which opens the clipboard
  bool busy;      // set up and not yet over for both sides
  bool gaveUp;    // the caller waits no more: room is not touched again
  bool opened;    // the clipboard is open for the read
  bool copied;    // the data is in room
  bool finished;  // the reading thread is through
  ClipRead result;
  std::size_t len;
  unsigned format;
  Job job;
  bool want;
  ClipRequest req;
  std::span<std::byte> room;
  ClipSaved saved;
};

Read reading;

class Lock {
 public:
  Lock() { EnterCriticalSection(&reading.lock); }
  ~Lock() { LeaveCriticalSection(&reading.lock); }
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;
};

bool CallerGaveUp() {
  Lock guard;
  return reading.gaveUp;
}

void SetOpened() {
  Lock guard;
  reading.opened = true;
}

// Copies the data into the caller's room, unless the caller gave up waiting meanwhile.
bool Deliver(const void* data, SIZE_T size, unsigned format) {
  Lock guard;
  if (reading.gaveUp) return false;
  reading.len = std::min<std::size_t>(size, reading.room.size());
  std::memcpy(reading.room.data(), data, reading.len);
  reading.format = format;
  reading.copied = true;
  return true;
}

// The format asked for, or its fallback when only that is there; 0 for neither.
unsigned Available(const ClipRequest& req) {
  if (IsClipboardFormatAvailable(req.format)) return req.format;
  if (req.fallback != 0 && IsClipboardFormatAvailable(req.fallback)) return req.fallback;
  return 0;
}

// On the reading thread, with the clipboard open. GetClipboardData waits for an owner that
// renders the format only now.
ClipRead ReadFormat(const ClipRequest& req) {
  if (req.sinceGiven && GetClipboardSequenceNumber() == req.since) return ClipRead::none;
  const unsigned format = Available(req);
  if (format == 0) return ClipRead::none;
  HANDLE data = GetClipboardData(format);
  if (data == nullptr) return ClipRead::refused;
  const void* ptr = GlobalLock(data);
  if (ptr == nullptr) return ClipRead::refused;
  const bool delivered = Deliver(ptr, GlobalSize(data), format);
  GlobalUnlock(data);
  return delivered ? ClipRead::read : ClipRead::late;
}

// A block of the module's own with the data of hdl; null when it cannot be had.
HANDLE CopyBlock(HANDLE hdl, SIZE_T size) {
  const void* from = GlobalLock(hdl);
  if (from == nullptr) return nullptr;
  HANDLE copy = GlobalAlloc(GMEM_MOVEABLE, size);
  void* to = copy != nullptr ? GlobalLock(copy) : nullptr;
  if (to != nullptr) {
    std::memcpy(to, from, size);
    GlobalUnlock(copy);
  } else if (copy != nullptr) {
    GlobalFree(copy);
    copy = nullptr;
  }
  GlobalUnlock(hdl);
  return copy;
}

// Adds format to the copy when it is kept and fits.
void SaveFormat(ClipSaved& saved, unsigned format) {
  if (!Keepable(format)) return;
  HANDLE hdl = GetClipboardData(format);
  const SIZE_T size = hdl != nullptr ? GlobalSize(hdl) : 0;
  if (!Fits(saved, size)) return;
  if (HANDLE copy = CopyBlock(hdl, size)) {
    saved.formats[saved.count++] = {format, copy};
    saved.bytes += size;
  }
}

bool IsText(unsigned format) { return format == CF_TEXT || format == CF_OEMTEXT || format == CF_UNICODETEXT; }

// Whether format is one the system makes again from the text kept (text, the first text form
// on the clipboard): the other text forms, and the locale beside 16-bit text.
bool MadeFromText(unsigned format, unsigned text) {
  if (IsText(format)) return text != 0;
  return format == CF_LOCALE && text == CF_UNICODETEXT;
}

// On the reading thread, with the clipboard open: the copy of every format kept, in the
// clipboard's order, until the caller gives up or SaveRenderMs have passed. Of the text forms
// only the first is kept, as the program put it there: the system makes the others from it
// (reading them would make them now, in this process).
ClipRead SaveFormats(bool want, ClipSaved& saved) {
  saved.seq = GetClipboardSequenceNumber();
  const DWORD start = GetTickCount();
  unsigned text = 0;
  for (UINT f = want ? EnumClipboardFormats(0) : 0; f != 0; f = EnumClipboardFormats(f)) {
    if (CallerGaveUp() || GetTickCount() - start >= SaveRenderMs) break;
    if (MadeFromText(f, text)) continue;
    if (IsText(f)) text = f;
    SaveFormat(saved, f);
  }
  return ClipRead::read;
}

// The clipboard is opened with a window of the reading thread, again every OpenRetryMs while
// another window holds it and the caller waits: while that thread waits for an owner, every
// other thread is refused, those of this process too.
ClipRead ReadOpened() {
  ZanOwners::Clipboard clip(reading.wnd);
  while (!clip.IsOpen() && !CallerGaveUp()) {
    Sleep(OpenRetryMs);
    clip.Retry(reading.wnd);
  }
  if (!clip.IsOpen()) return ClipRead::busy;
  SetOpened();
  return reading.job == Job::save ? SaveFormats(reading.want, reading.saved) : ReadFormat(reading.req);
}

void Finish(ClipRead result) {
  Lock guard;
  reading.result = result;
  reading.finished = true;
  if (reading.gaveUp) {
    FreeSaved(reading.saved);
    reading.busy = false;
  } else {
    SetEvent(reading.done);
  }
}

// Dispatches this thread's messages until a read is set up.
void AwaitRead() {
  while (MsgWaitForMultipleObjects(1, &reading.go, FALSE, INFINITE, QS_ALLINPUT) == WAIT_OBJECT_0 + 1) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
      if (!ZanGuard::Foreign(msg)) DispatchMessageA(&msg);
  }
}

// Without the window the clipboard is opened with none.
void ReaderLoop(HWND wnd) {
  reading.wnd = wnd;
  for (;;) {
    AwaitRead();
    Finish(ReadOpened());
  }
}

constexpr ZanOwners::WindowThread ReaderThread = {ZanGen::ClipReaderClass, DefWindowProcA, ReaderLoop};

BOOL CALLBACK StartReading(PINIT_ONCE, PVOID, PVOID*) {
  InitializeCriticalSection(&reading.lock);
  reading.go = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  reading.done = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  if (reading.go == nullptr || reading.done == nullptr) return FALSE;
  HANDLE thread = ZanOwners::StartWindowThread(ReaderThread);
  if (thread == nullptr) return FALSE;
  CloseHandle(thread);
  return TRUE;
}

// The reading thread, started on first use.
bool Reader() {
  static INIT_ONCE once = INIT_ONCE_STATIC_INIT;
  return InitOnceExecuteOnce(&once, StartReading, nullptr, nullptr) != FALSE;
}

// False when an earlier read still waits for its owner.
bool SetUp(Job job, const ClipRequest& req, std::span<std::byte> room, bool want) {
  Lock guard;
  if (reading.busy) return false;
  reading.busy = true;
  reading.gaveUp = reading.opened = reading.copied = reading.finished = false;
  reading.len = 0;
  reading.format = 0;
  reading.job = job;
  reading.want = want;
  reading.req = req;
  reading.room = room;
  reading.saved = {};
  ResetEvent(reading.done);
  return true;
}

// Answers what other threads have sent this one; posted messages stay queued.
void AnswerSent() {
  MSG msg;
  PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
}

// Waits for the reading thread, at most req.waitMs: read when it is through, else late or
// stopped.
ClipRead Wait(const ClipRequest& req) {
  const DWORD wake = req.onInput != nullptr ? QS_SENDMESSAGE | QS_POSTMESSAGE : QS_SENDMESSAGE;
  const DWORD start = GetTickCount();
  for (DWORD spent = 0; spent < req.waitMs; spent = GetTickCount() - start) {
    const DWORD woke = MsgWaitForMultipleObjects(1, &reading.done, FALSE, req.waitMs - spent, wake);
    if (woke == WAIT_OBJECT_0) return ClipRead::read;
    if (woke != WAIT_OBJECT_0 + 1) break;
    AnswerSent();
    if (req.onInput != nullptr && !req.onInput()) return ClipRead::stopped;
  }
  return ClipRead::late;
}

// The read's outcome for its caller, who waits no more after this: the reading thread's when it
// is through, else busy while it still tried to open the clipboard.
ClipRead Collect(ClipRead waited, std::size_t& len, unsigned& format, ClipSaved* saved) {
  Lock guard;
  len = reading.len;
  format = reading.format;
  if (reading.finished) {
    reading.busy = false;
    if (saved != nullptr) *saved = reading.saved;
    return reading.result;
  }
  reading.gaveUp = true;  // the thread ends the read when its owner answers
  if (reading.copied) return ClipRead::read;
  return waited == ClipRead::late && !reading.opened ? ClipRead::busy : waited;
}

// One job on the reading thread, waited for as req says.
ClipRead Run(Job job, const ClipRequest& req, std::span<std::byte> room, bool want, std::size_t& len,
             unsigned& format, ClipSaved* saved) {
  len = 0;
  format = 0;
  if (!Reader() || !SetUp(job, req, room, want)) return ClipRead::refused;
  SetEvent(reading.go);
  return Collect(Wait(req), len, format, saved);
}

}  // namespace

ClipRead ReadClipboard(const ClipRequest& req, std::span<std::byte> room, std::size_t& len, unsigned& format) {
  return Run(Job::read, req, room, false, len, format, nullptr);
}

ClipRead SaveClipboard(const ClipRequest& req, bool want, ClipSaved& saved) {
  saved = {};
  std::size_t len = 0;
  unsigned format = 0;
  return Run(Job::save, req, {}, want, len, format, &saved);
}

bool Keepable(unsigned format) {
  switch (format) {
    case CF_BITMAP: case CF_METAFILEPICT: case CF_PALETTE: case CF_ENHMETAFILE: case CF_OWNERDISPLAY:
    case CF_DSPBITMAP: case CF_DSPMETAFILEPICT: case CF_DSPENHMETAFILE:
      return false;
    default:
      return format != 0 && !(format >= CF_PRIVATEFIRST && format <= CF_GDIOBJLAST);
  }
}

bool Fits(const ClipSaved& saved, std::size_t size) {
  return size != 0 && saved.count < MaxSavedFormats && size <= MaxSavedBytes - saved.bytes;
}

void FreeSaved(ClipSaved& saved) {
  for (std::size_t i = 0; i < saved.count; ++i) GlobalFree(saved.formats[i].hdl);
  saved.count = 0;
  saved.bytes = 0;
}

namespace {

// Hands the blocks (at most MaxSavedFormats) to the owner's thread, which frees those the
// clipboard does not take. This thread answers what is sent to it while it waits; after waitMs
// it takes the write back and frees the blocks itself, or, when the owner's thread has it
// already, that thread frees them and leaves them out.
bool PutBlocks(const Block* blocks, std::size_t count, unsigned waitMs) {
  HWND owner = ClipOwner();
  Write write = {++lastWrite, count, {}};
  std::copy(blocks, blocks + count, write.blocks);
  const UINT_PTR token = owner != nullptr ? writes.Lodge(write) : 0;
  if (token == 0) {
    FreeBlocks(blocks, count);
    return false;
  }
  DWORD_PTR taken = 0;
  if (SendMessageTimeoutA(owner, ZanGen::WM_PutText, token, 0, SMTO_NORMAL, waitMs, &taken) != 0) {
    return taken == 1;
  }
  if (writes.Take(token, write)) {
    FreeBlocks(write.blocks, write.count);
  } else {
    GiveUp(write.number);
  }
  return false;
}

// text and its terminator in a movable block of the clipboard's kind.
HANDLE UnicodeBlock(std::u16string_view text) {
  const std::size_t bytes = (text.size() + 1) * sizeof(char16_t);
  HANDLE hdl = GlobalAlloc(GMEM_MOVEABLE, bytes);
  char16_t* p = hdl != nullptr ? static_cast<char16_t*>(GlobalLock(hdl)) : nullptr;
  if (p == nullptr) {
    if (hdl != nullptr) GlobalFree(hdl);
    return nullptr;
  }
  std::copy(text.begin(), text.end(), p);
  p[text.size()] = u'\0';
  GlobalUnlock(hdl);
  return hdl;
}

// text in the system's ANSI code page, for programs that read only CF_TEXT.
HANDLE AnsiBlock(std::u16string_view text) {
  const wchar_t* wide = reinterpret_cast<const wchar_t*>(text.data());
  const int len = static_cast<int>(text.size());
  const int bytes = len == 0 ? 0 : WideCharToMultiByte(CP_ACP, 0, wide, len, nullptr, 0, nullptr, nullptr);
  if (len != 0 && bytes == 0) return nullptr;
  HANDLE hdl = GlobalAlloc(GMEM_MOVEABLE, static_cast<SIZE_T>(bytes) + 1);
  char* p = hdl != nullptr ? static_cast<char*>(GlobalLock(hdl)) : nullptr;
  if (p == nullptr) {
    if (hdl != nullptr) GlobalFree(hdl);
    return nullptr;
  }
  if (bytes != 0) WideCharToMultiByte(CP_ACP, 0, wide, len, p, bytes, nullptr, nullptr);
  p[bytes] = '\0';
  GlobalUnlock(hdl);
  return hdl;
}

}  // namespace

bool SetClipboardText(ZanStrings::IoStr outapi) {
  Block block = {CF_TEXT, reinterpret_cast<HANDLE>(ZanAnsi::ApiToGHdl(outapi))};
  return PutBlocks(&block, 1, WriteWaitMs);
}

bool SetClipboardUnicode(std::u16string_view text) {
  Block blocks[] = {{CF_UNICODETEXT, UnicodeBlock(text)}, {CF_TEXT, AnsiBlock(text)}};
  return PutBlocks(blocks, 2, WriteWaitMs);
}

bool RestoreClipboard(ClipSaved& saved, unsigned waitMs) {
  Block blocks[MaxSavedFormats];
  for (std::size_t i = 0; i < saved.count; ++i) blocks[i] = {saved.formats[i].format, saved.formats[i].hdl};
  const std::size_t count = saved.count;
  saved.count = 0;
  saved.bytes = 0;
  return PutBlocks(blocks, count, waitMs);
}

}  // namespace ZanClip
