// The clipboard side of the core on the real clipboard: ApiToGHdl, SetClipboardText,
// SetClipboardUnicode and the bounded ReadClipboard, with owners of the test's own that render
// late or do not answer.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

#include "currency/ZanDigits.h"
#include "text/ZanStrings.h"

namespace {

// The CF_TEXT content of the clipboard, or "(none)".
std::string ClipboardText() {
  std::string text = "(none)";
  if (!OpenClipboard(nullptr)) return "(not opened)";
  if (HANDLE h = GetClipboardData(CF_TEXT)) {
    if (const char* p = static_cast<const char*>(GlobalLock(h))) {
      text = p;
      GlobalUnlock(h);
    }
  }
  CloseClipboard();
  return text;
}

// The CF_UNICODETEXT content of the clipboard, or u"(none)".
std::u16string ClipboardUnicode() {
  std::u16string text = u"(none)";
  if (!OpenClipboard(nullptr)) return u"(not opened)";
  if (HANDLE h = GetClipboardData(CF_UNICODETEXT)) {
    if (const char16_t* p = static_cast<const char16_t*>(GlobalLock(h))) {
      text = p;
      GlobalUnlock(h);
    }
  }
  CloseClipboard();
  return text;
}

// A window of the test's own, so that content put there has an owner as Windows requires.
HWND TestWindow() {
  static HWND wnd = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  return wnd;
}

UINT PrivateFormat() { return RegisterClipboardFormatA("ZanTestFormat"); }

// Puts text in a private format only, owned by the test's window.
void PutPrivate(const char* text) {
  ASSERT_TRUE(OpenClipboard(TestWindow()));
  EmptyClipboard();
  std::uintptr_t h = ZanStrings::ApiToGHdl(text);
  ASSERT_NE(h, 0u);
  ASSERT_NE(SetClipboardData(PrivateFormat(), reinterpret_cast<HANDLE>(h)), nullptr);
  CloseClipboard();
}

TEST(ApiToGHdl, BlockHoldsTheWholeText) {
  struct Case {
    std::size_t len;
    SIZE_T minSize;
  } cases[] = {{0, ZanStrings::MinBlock},
               {5, ZanStrings::MinBlock},
               {ZanStrings::MinBlock - 1, ZanStrings::MinBlock},
               {ZanStrings::MinBlock, ZanStrings::MinBlock + 1},
               {1000, 1001}};
  for (const Case& c : cases) {
    std::string text(c.len, 'x');
    for (std::size_t i = 0; i < c.len; ++i) text[i] = static_cast<char>('A' + i % 26);
    HGLOBAL h = reinterpret_cast<HGLOBAL>(ZanStrings::ApiToGHdl(text.c_str()));
    ASSERT_NE(h, nullptr) << "length " << c.len;
    EXPECT_GE(GlobalSize(h), c.minSize) << "length " << c.len;
    EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 0u) << "left locked, length " << c.len;
    const char* p = static_cast<const char*>(GlobalLock(h));
    ASSERT_NE(p, nullptr);
    EXPECT_NE(static_cast<const void*>(p), static_cast<const void*>(h)) << "a fixed block, not a moveable one";
    EXPECT_EQ(std::string(p), text) << "length " << c.len;
    EXPECT_EQ(p[c.len], 0) << "length " << c.len;
    GlobalUnlock(h);
    GlobalFree(h);
  }
}

TEST(ApiToGHdl, NullGivesAnEmptyBlock) {
  HGLOBAL h = reinterpret_cast<HGLOBAL>(ZanStrings::ApiToGHdl(nullptr));
  ASSERT_NE(h, nullptr);
  const char* p = static_cast<const char*>(GlobalLock(h));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p[0], 0);
  GlobalUnlock(h);
  GlobalFree(h);
}

TEST(SetClipboardText, ReplacesTheContent) {
  struct Case {
    std::string text;
  } cases[] = {{"51,13"}, {""}, {"1.234,56 \xD6S"}, {std::string(255, '7')}, {std::string(1000, '8')}};
  for (const Case& c : cases) {
    PutPrivate("alter Inhalt");
    ASSERT_TRUE(IsClipboardFormatAvailable(PrivateFormat()));
    EXPECT_TRUE(ZanDigits::SetClipboardText(c.text.c_str())) << "text of " << c.text.size();
    EXPECT_EQ(ClipboardText(), c.text);
    EXPECT_FALSE(IsClipboardFormatAvailable(PrivateFormat())) << "the old content is still there";
    HWND owner = GetClipboardOwner();
    DWORD pid = 0;
    ASSERT_NE(owner, nullptr) << "the clipboard has no owner";
    GetWindowThreadProcessId(owner, &pid);
    EXPECT_EQ(pid, GetCurrentProcessId());
    EXPECT_NE(owner, TestWindow());
  }
}

// The next program that copies empties the clipboard, which sends the owner
// WM_DESTROYCLIPBOARD and waits for the answer. That must come at once also while the thread
// that wrote the text looks at no message, as a capture does in its wait after the copy key.
TEST(SetClipboardText, NeverHoldsUpTheNextCopy) {
  for (int round = 0; round < 3; ++round) {
    ASSERT_TRUE(ZanDigits::SetClipboardText("51,13"));
    HANDLE copied = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::thread other([&] {
      if (OpenClipboard(nullptr)) {
        EmptyClipboard();
        CloseClipboard();
      }
      SetEvent(copied);
    });
    const DWORD waited = WaitForSingleObject(copied, 2000);  // no message dispatched meanwhile
    EXPECT_EQ(waited, WAIT_OBJECT_0) << "round " << round << ": the other copy waited for this thread";
    // Let a held-up copy finish before the thread is joined.
    while (MsgWaitForMultipleObjects(1, &copied, FALSE, 5000, QS_ALLINPUT) == WAIT_OBJECT_0 + 1) {
      MSG msg;
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    }
    other.join();
    CloseHandle(copied);
  }
}

TEST(SetClipboardText, KeepsTheContentWhileAnotherThreadHoldsTheClipboard) {
  ASSERT_TRUE(ZanDigits::SetClipboardText("vorher"));
  HANDLE opened = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  HANDLE release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  bool holding = false;
  std::thread holder([&] {
    holding = OpenClipboard(nullptr) != 0;
    SetEvent(opened);
    WaitForSingleObject(release, 10000);
    if (holding) CloseClipboard();
  });
  WaitForSingleObject(opened, 10000);
  bool result = ZanDigits::SetClipboardText("nachher");
  SetEvent(release);
  holder.join();
  ASSERT_TRUE(holding);
  EXPECT_FALSE(result);
  EXPECT_EQ(ClipboardText(), "vorher");
  EXPECT_TRUE(ZanDigits::SetClipboardText("nachher")) << "the clipboard is free again";
  EXPECT_EQ(ClipboardText(), "nachher");
  CloseHandle(opened);
  CloseHandle(release);
}

// Both forms of the text, the ANSI one in the system's code page (1252 here: € is 0x80), and
// nothing of the old content; a text longer than the 255 characters of SetClipboardText too.
TEST(SetClipboardUnicode, PutsTheTextInBothForms) {
  ASSERT_EQ(GetACP(), 1252u) << "the test's ANSI texts are code page 1252";
  struct Case {
    std::u16string text;
    std::string ansi;
  } cases[] = {{u"Miete 1.500,00 DM (766,94 \u20AC)\r\n\tGr\u00FC\u00DFe", "Miete 1.500,00 DM (766,94 \x80)\r\n\tGr\xFC\xDF" "e"},
               {u"", ""},
               {std::u16string(5000, u'\u00E4'), std::string(5000, '\xE4')}};
  for (const Case& c : cases) {
    PutPrivate("alter Inhalt");
    EXPECT_TRUE(ZanDigits::SetClipboardUnicode(c.text)) << "text of " << c.text.size();
    EXPECT_TRUE(ClipboardUnicode() == c.text) << "text of " << c.text.size();
    EXPECT_EQ(ClipboardText(), c.ansi);
    EXPECT_FALSE(IsClipboardFormatAvailable(PrivateFormat())) << "the old content is still there";
  }
}

TEST(SetClipboardUnicode, KeepsTheContentWhileAnotherThreadHoldsTheClipboard) {
  ASSERT_TRUE(ZanDigits::SetClipboardUnicode(u"vorher"));
  HANDLE opened = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  HANDLE release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  std::thread holder([&] {
    OpenClipboard(nullptr);
    SetEvent(opened);
    WaitForSingleObject(release, 10000);
    CloseClipboard();
  });
  WaitForSingleObject(opened, 10000);
  const bool result = ZanDigits::SetClipboardUnicode(u"nachher");
  SetEvent(release);
  holder.join();
  EXPECT_FALSE(result);
  EXPECT_TRUE(ClipboardUnicode() == u"vorher");
  CloseHandle(opened);
  CloseHandle(release);
}

// --- owners on a thread of their own ---

// An owner window on a thread of its own that offers text, and how it answers the clipboard's
// requests: each format rendered (WM_RENDERFORMAT) after renderMs, WM_DESTROYCLIPBOARD answered
// after destroyMs. Counts its renderings per format.
struct Owner {
  std::string text;
  DWORD renderMs = 0;
  DWORD destroyMs = 0;
  bool delayed = true;  // offered for rendering on request; else put there at once
  std::atomic<int> renders[CF_UNICODETEXT + 1] = {};
  HWND wnd = nullptr;
  std::thread thread;
  HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);

  Owner(std::string t, DWORD render, DWORD destroy, bool delay)
      : text(std::move(t)), renderMs(render), destroyMs(destroy), delayed(delay) {
    thread = std::thread([this] { Run(); });
    WaitForSingleObject(ready, 10000);
  }
  ~Owner() {
    PostMessageA(wnd, WM_CLOSE, 0, 0);
    thread.join();
    CloseHandle(ready);
  }

  HGLOBAL Data(UINT format) const {
    const bool wide = format == CF_UNICODETEXT;
    const SIZE_T size = (text.size() + 1) * (wide ? sizeof(wchar_t) : 1);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    char* p = static_cast<char*>(GlobalLock(block));
    for (std::size_t i = 0; i <= text.size(); ++i) {
      if (wide) {
        reinterpret_cast<wchar_t*>(p)[i] = static_cast<unsigned char>(text.c_str()[i]);
      } else {
        p[i] = text.c_str()[i];
      }
    }
    GlobalUnlock(block);
    return block;
  }

  void Offer() {
    OpenClipboard(wnd);
    EmptyClipboard();
    for (UINT format : {CF_TEXT, CF_UNICODETEXT}) SetClipboardData(format, delayed ? nullptr : Data(format));
    CloseClipboard();
  }

  static LRESULT CALLBACK Proc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Owner* self = reinterpret_cast<Owner*>(GetWindowLongPtrA(wnd, GWLP_USERDATA));
    switch (msg) {
      case WM_RENDERFORMAT:
        ++self->renders[wParam];
        Sleep(self->renderMs);
        SetClipboardData(static_cast<UINT>(wParam), self->Data(static_cast<UINT>(wParam)));
        return 0;
      case WM_DESTROYCLIPBOARD:
        Sleep(self->destroyMs);
        return 0;
      case WM_CLOSE:
        DestroyWindow(wnd);
        return 0;
      case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(wnd, msg, wParam, lParam);
  }

  void Run() {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "ZanTestOwner";
    RegisterClassA(&wc);  // already there for the second owner
    wnd = CreateWindowExA(0, wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    SetWindowLongPtrA(wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    Offer();
    SetEvent(ready);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
  }
};

struct Outcome {
  ZanDigits::ClipRead result;
  std::string text;  // up to the first 0
  DWORD ms;
};

Outcome Read(unsigned format, unsigned next, DWORD waitMs, std::size_t room = 256, bool (*onInput)() = nullptr) {
  ZanDigits::ClipRequest req;
  req.format = format;
  req.next = next;
  req.waitMs = waitMs;
  req.onInput = onInput;
  std::string block(room, '\0');
  std::size_t len = 99;
  const DWORD start = GetTickCount();
  Outcome out;
  out.result = ZanDigits::ReadClipboard(req, std::as_writable_bytes(std::span(block.data(), room)), len);
  out.ms = GetTickCount() - start;
  EXPECT_LE(len, room);
  if (format == CF_UNICODETEXT) {
    for (std::size_t i = 0; i + 1 < len && (block[i] != 0 || block[i + 1] != 0); i += 2) out.text += block[i];
  } else {
    out.text = std::string(block.data(), strnlen(block.data(), len));
  }
  return out;
}

// Reads until the clipboard is free again (the reading thread has given up its owner).
void WaitReadable() {
  for (int i = 0; i < 100 && Read(CF_TEXT, 0, 1000).result == ZanDigits::ClipRead::refused; ++i) Sleep(50);
}

const char* Name(ZanDigits::ClipRead r) {
  static const char* const names[] = {"read", "none", "refused", "late", "stopped"};
  return names[static_cast<int>(r)];
}

TEST(ReadClipboard, ReadsWhatIsThere) {
  struct Case {
    std::string text;
    unsigned format;
    std::size_t room;
    std::string expected;
  } cases[] = {{"51,13", CF_TEXT, 256, "51,13"},
               {"51,13", CF_UNICODETEXT, 256, "51,13"},
               {"", CF_TEXT, 256, ""},
               {std::string(1000, '7'), CF_TEXT, 255, std::string(255, '7')},
               {"Betrag: 1.234,56 DM", CF_UNICODETEXT, 8, "Betr"}};
  for (const Case& c : cases) {
    ASSERT_TRUE(ZanDigits::SetClipboardText(c.text.c_str()));
    Outcome out = Read(c.format, 0, 2000, c.room);
    EXPECT_STREQ(Name(out.result), "read") << c.text.size() << " characters, format " << c.format;
    EXPECT_EQ(out.text, c.expected) << "format " << c.format << ", room " << c.room;
  }
}

TEST(ReadClipboard, NoneWhenAbsentOrUnchanged) {
  PutPrivate("privat");
  EXPECT_STREQ(Name(Read(CF_TEXT, 0, 2000).result), "none") << "no text on the clipboard";
  ASSERT_TRUE(ZanDigits::SetClipboardText("51,13"));
  ZanDigits::ClipRequest req;
  req.format = CF_TEXT;
  req.waitMs = 2000;
  req.sinceGiven = true;
  req.since = GetClipboardSequenceNumber();
  char block[16];
  std::size_t len = 0;
  EXPECT_STREQ(Name(ZanDigits::ReadClipboard(req, std::as_writable_bytes(std::span(block)), len)), "none");
  req.since -= 1;
  EXPECT_STREQ(Name(ZanDigits::ReadClipboard(req, std::as_writable_bytes(std::span(block)), len)), "read");
}

TEST(ReadClipboard, RefusedWhileAnotherThreadHoldsTheClipboard) {
  HANDLE opened = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  HANDLE release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  std::thread holder([&] {
    const bool held = OpenClipboard(nullptr) != 0;
    SetEvent(opened);
    WaitForSingleObject(release, 10000);
    if (held) CloseClipboard();
  });
  WaitForSingleObject(opened, 10000);
  EXPECT_STREQ(Name(Read(CF_TEXT, 0, 2000).result), "refused");
  SetEvent(release);
  holder.join();
  CloseHandle(opened);
  CloseHandle(release);
}

// An owner that takes 1.5 s per format: the read gives up after its 300 ms, the next read is
// refused at once (no second wait on that owner), and the format is asked for once.
TEST(ReadClipboard, LateOwnerIsWaitedForOnce) {
  {
    Owner owner("51,13", 1500, 0, true);
    Outcome first = Read(CF_TEXT, CF_UNICODETEXT, 300);
    EXPECT_STREQ(Name(first.result), "late");
    EXPECT_GE(first.ms, 250u);
    EXPECT_LT(first.ms, 1000u) << "waited for the owner";
    Outcome second = Read(CF_UNICODETEXT, 0, 2000);
    EXPECT_STREQ(Name(second.result), "refused") << "while the first read still waits";
    EXPECT_LT(second.ms, 1000u);
    WaitReadable();
    EXPECT_EQ(owner.renders[CF_TEXT].load(), 1);
    EXPECT_EQ(owner.renders[CF_UNICODETEXT].load(), 0) << "asked for after the caller gave up";
  }
  WaitReadable();
}

// next is asked for in the same wait: the owner renders each format once, a reader of next
// that follows gets it at once, and the text read in time is handed on when the wait ends,
// also when next comes later.
TEST(ReadClipboard, NextIsRenderedInTheSameWait) {
  struct Case {
    DWORD renderMs, waitMs, maxMs;  // maxMs: the longest the read may take
  } cases[] = {{200, 2000, 600}, {400, 600, 780}};
  for (const Case& c : cases) {
    {
      Owner owner("1.234,56", c.renderMs, 0, true);
      Outcome text = Read(CF_TEXT, CF_UNICODETEXT, c.waitMs);
      EXPECT_STREQ(Name(text.result), "read") << "rendering " << c.renderMs << " ms";
      EXPECT_EQ(text.text, "1.234,56");
      EXPECT_LT(text.ms, c.maxMs) << "rendering " << c.renderMs << " ms, wait " << c.waitMs;
      WaitReadable();
      Outcome wide = Read(CF_UNICODETEXT, 0, 2000);
      EXPECT_STREQ(Name(wide.result), "read");
      EXPECT_EQ(wide.text, "1.234,56");
      EXPECT_LT(wide.ms, 150u) << "the 16-bit text was rendered again, rendering " << c.renderMs << " ms";
      EXPECT_EQ(owner.renders[CF_TEXT].load(), 1) << "rendering " << c.renderMs << " ms";
      EXPECT_EQ(owner.renders[CF_UNICODETEXT].load(), 1) << "rendering " << c.renderMs << " ms";
    }
    WaitReadable();
  }
}

std::atomic<int> inputs;
bool StopAtOnce() {
  ++inputs;
  MSG msg;
  while (PeekMessageA(&msg, nullptr, WM_APP, WM_APP, PM_REMOVE)) {
  }
  return false;
}

// A posted message during the wait wakes it; onInput's false ends it.
TEST(ReadClipboard, OnInputEndsTheWait) {
  {
    Owner owner("51,13", 1500, 0, true);
    std::thread poster([id = GetCurrentThreadId()] {
      Sleep(200);
      PostThreadMessageA(id, WM_APP, 0, 0);
    });
    inputs = 0;
    Outcome out = Read(CF_TEXT, 0, 5000, 256, StopAtOnce);
    poster.join();
    EXPECT_STREQ(Name(out.result), "stopped");
    EXPECT_EQ(inputs.load(), 1);
    EXPECT_LT(out.ms, 1000u);
  }
  WaitReadable();
}

// The previous owner answers WM_DESTROYCLIPBOARD only after 2 s: the write gives up after
// WriteWaitMs and does not put the text there later; once that owner has answered, writing
// works again.
TEST(SetClipboardText, GivesUpOnAnOwnerThatDoesNotLetGo) {
  {
    Owner owner("alter Inhalt", 0, 2000, false);
    const DWORD start = GetTickCount();
    EXPECT_FALSE(ZanDigits::SetClipboardText("51,13"));
    const DWORD ms = GetTickCount() - start;
    EXPECT_GE(ms, ZanDigits::WriteWaitMs - 50);
    EXPECT_LT(ms, ZanDigits::WriteWaitMs + 400);
  }
  Sleep(500);  // the owner thread has finished the write it was given
  EXPECT_NE(ClipboardText(), "51,13") << "written after the caller was told it was not";
  EXPECT_TRUE(ZanDigits::SetClipboardText("51,13"));
  EXPECT_EQ(ClipboardText(), "51,13");
}

}  // namespace
