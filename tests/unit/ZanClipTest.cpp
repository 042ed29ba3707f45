// The clipboard side of the core on the real clipboard: ApiToGHdl, SetClipboardText,
// SetClipboardUnicode and the bounded ReadClipboard, with owners of the test's own that render
// late or do not answer.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

#include "win/ZanAnsi.h"
#include "win/ZanClip.h"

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
  std::uintptr_t h = ZanAnsi::ApiToGHdl(text);
  ASSERT_NE(h, 0u);
  ASSERT_NE(SetClipboardData(PrivateFormat(), reinterpret_cast<HANDLE>(h)), nullptr);
  CloseClipboard();
}

TEST(ApiToGHdl, BlockHoldsTheWholeText) {
  struct Case {
    std::size_t len;
    SIZE_T minSize;
  } cases[] = {{0, ZanAnsi::MinBlock},
               {5, ZanAnsi::MinBlock},
               {ZanAnsi::MinBlock - 1, ZanAnsi::MinBlock},
               {ZanAnsi::MinBlock, ZanAnsi::MinBlock + 1},
               {1000, 1001}};
  for (const Case& c : cases) {
    std::string text(c.len, 'x');
    for (std::size_t i = 0; i < c.len; ++i) text[i] = static_cast<char>('A' + i % 26);
    HGLOBAL h = reinterpret_cast<HGLOBAL>(ZanAnsi::ApiToGHdl(text.c_str()));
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
  HGLOBAL h = reinterpret_cast<HGLOBAL>(ZanAnsi::ApiToGHdl(nullptr));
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
    EXPECT_TRUE(ZanClip::SetClipboardText(c.text.c_str())) << "text of " << c.text.size();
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
    ASSERT_TRUE(ZanClip::SetClipboardText("51,13"));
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
  ASSERT_TRUE(ZanClip::SetClipboardText("vorher"));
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
  bool result = ZanClip::SetClipboardText("nachher");
  SetEvent(release);
  holder.join();
  ASSERT_TRUE(holding);
  EXPECT_FALSE(result);
  EXPECT_EQ(ClipboardText(), "vorher");
  EXPECT_TRUE(ZanClip::SetClipboardText("nachher")) << "the clipboard is free again";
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
    EXPECT_TRUE(ZanClip::SetClipboardUnicode(c.text)) << "text of " << c.text.size();
    EXPECT_TRUE(ClipboardUnicode() == c.text) << "text of " << c.text.size();
    EXPECT_EQ(ClipboardText(), c.ansi);
    EXPECT_FALSE(IsClipboardFormatAvailable(PrivateFormat())) << "the old content is still there";
  }
}

TEST(SetClipboardUnicode, KeepsTheContentWhileAnotherThreadHoldsTheClipboard) {
  ASSERT_TRUE(ZanClip::SetClipboardUnicode(u"vorher"));
  HANDLE opened = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  HANDLE release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  std::thread holder([&] {
    OpenClipboard(nullptr);
    SetEvent(opened);
    WaitForSingleObject(release, 10000);
    CloseClipboard();
  });
  WaitForSingleObject(opened, 10000);
  const bool result = ZanClip::SetClipboardUnicode(u"nachher");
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
  ZanClip::ClipRead result;
  std::string text;  // up to the first 0
  DWORD ms;
  unsigned format;
};

Outcome Read(unsigned format, unsigned fallback, DWORD waitMs, std::size_t room = 256, bool (*onInput)() = nullptr) {
  ZanClip::ClipRequest req;
  req.format = format;
  req.fallback = fallback;
  req.waitMs = waitMs;
  req.onInput = onInput;
  std::string block(room, '\0');
  std::size_t len = 99;
  const DWORD start = GetTickCount();
  Outcome out;
  out.format = 99;
  out.result = ZanClip::ReadClipboard(req, std::as_writable_bytes(std::span(block.data(), room)), len, out.format);
  out.ms = GetTickCount() - start;
  EXPECT_LE(len, room);
  if (out.format == CF_UNICODETEXT) {
    for (std::size_t i = 0; i + 1 < len && (block[i] != 0 || block[i + 1] != 0); i += 2) out.text += block[i];
  } else {
    out.text = std::string(block.data(), strnlen(block.data(), len));
  }
  return out;
}

// Reads until the clipboard is free again (the reading thread has given up its owner).
void WaitReadable() {
  for (int i = 0; i < 100 && Read(CF_TEXT, 0, 1000).result == ZanClip::ClipRead::refused; ++i) Sleep(50);
}

const char* Name(ZanClip::ClipRead r) {
  static const char* const names[] = {"read", "none", "refused", "late", "stopped", "busy"};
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
    ASSERT_TRUE(ZanClip::SetClipboardText(c.text.c_str()));
    Outcome out = Read(c.format, 0, 2000, c.room);
    EXPECT_STREQ(Name(out.result), "read") << c.text.size() << " characters, format " << c.format;
    EXPECT_EQ(out.text, c.expected) << "format " << c.format << ", room " << c.room;
    EXPECT_EQ(out.format, c.format);
  }
}

// The fallback is read only when the format itself is not there; the system makes 16-bit text
// of 8-bit text, so CF_UNICODETEXT comes first whenever there is text.
TEST(ReadClipboard, FallbackOnlyWhenTheFormatIsAbsent) {
  PutPrivate("privat");
  Outcome priv = Read(CF_UNICODETEXT, PrivateFormat(), 2000);
  EXPECT_STREQ(Name(priv.result), "read");
  EXPECT_EQ(priv.format, PrivateFormat());
  EXPECT_EQ(priv.text, "privat");
  EXPECT_STREQ(Name(Read(CF_UNICODETEXT, CF_TEXT, 2000).result), "none") << "neither text is there";
  ASSERT_TRUE(ZanClip::SetClipboardText("51,13"));
  Outcome text = Read(CF_UNICODETEXT, CF_TEXT, 2000);
  EXPECT_EQ(text.format, static_cast<unsigned>(CF_UNICODETEXT));
  EXPECT_EQ(text.text, "51,13");
}

TEST(ReadClipboard, NoneWhenAbsentOrUnchanged) {
  PutPrivate("privat");
  EXPECT_STREQ(Name(Read(CF_TEXT, 0, 2000).result), "none") << "no text on the clipboard";
  ASSERT_TRUE(ZanClip::SetClipboardText("51,13"));
  ZanClip::ClipRequest req;
  req.format = CF_TEXT;
  req.waitMs = 2000;
  req.sinceGiven = true;
  req.since = GetClipboardSequenceNumber();
  char block[16];
  std::size_t len = 0;
  unsigned format = 0;
  EXPECT_STREQ(Name(ZanClip::ReadClipboard(req, std::as_writable_bytes(std::span(block)), len, format)), "none");
  req.since -= 1;
  EXPECT_STREQ(Name(ZanClip::ReadClipboard(req, std::as_writable_bytes(std::span(block)), len, format)), "read");
}

// Another thread holds the clipboard open for holdMs: the read tries again every 20 ms while it
// may wait, and gets the text as soon as the clipboard is free, or says busy.
TEST(ReadClipboard, WaitsForAClipboardHeldOpen) {
  struct Case {
    DWORD holdMs, waitMs;
    const char* result;
    DWORD minMs, maxMs;
  } cases[] = {{300, 2000, "read", 250, 900}, {3000, 600, "busy", 550, 1200}};
  for (const Case& c : cases) {
    ASSERT_TRUE(ZanClip::SetClipboardText("51,13"));
    HANDLE opened = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::thread holder([&] {
      const bool held = OpenClipboard(nullptr) != 0;
      SetEvent(opened);
      Sleep(c.holdMs);  // the time the clipboard is held is the case
      if (held) CloseClipboard();
    });
    WaitForSingleObject(opened, 10000);
    Outcome out = Read(CF_TEXT, 0, c.waitMs);
    holder.join();
    CloseHandle(opened);
    EXPECT_STREQ(Name(out.result), c.result) << "held " << c.holdMs << " ms";
    EXPECT_GE(out.ms, c.minMs) << "held " << c.holdMs << " ms";
    EXPECT_LE(out.ms, c.maxMs) << "held " << c.holdMs << " ms";
    if (out.result == ZanClip::ClipRead::read) {
      EXPECT_EQ(out.text, "51,13");
    }
    WaitReadable();
  }
}

// An owner that takes 1.5 s per format: the read gives up after its 300 ms, the next read is
// refused at once (no second wait on that owner), and the format is asked for once.
TEST(ReadClipboard, LateOwnerIsWaitedForOnce) {
  {
    Owner owner("51,13", 1500, 0, true);
    Outcome first = Read(CF_TEXT, 0, 300);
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

// --- the copy of the clipboard's content ---

// The formats that can be kept, and the bound of the copy.
TEST(SaveClipboard, KeepableAndFits) {
  struct Case {
    unsigned format;
    bool keepable;
  } formats[] = {{CF_TEXT, true},          {CF_UNICODETEXT, true},   {CF_HDROP, true},
                 {CF_DIB, true},           {CF_LOCALE, true},        {0xC0A3, true},
                 {CF_BITMAP, false},       {CF_METAFILEPICT, false}, {CF_PALETTE, false},
                 {CF_ENHMETAFILE, false},  {CF_OWNERDISPLAY, false}, {CF_DSPBITMAP, false},
                 {CF_PRIVATEFIRST, false}, {CF_GDIOBJLAST, false},   {0, false}};
  for (const Case& c : formats) EXPECT_EQ(ZanClip::Keepable(c.format), c.keepable) << "format " << c.format;
  struct Bound {
    std::size_t count, bytes, size;
    bool fits;
  } bounds[] = {{0, 0, 1000, true},
                {0, 0, ZanClip::MaxSavedBytes, true},
                {0, 0, ZanClip::MaxSavedBytes + 1, false},
                {1, ZanClip::MaxSavedBytes - 10, 10, true},
                {1, ZanClip::MaxSavedBytes - 10, 11, false},
                {ZanClip::MaxSavedFormats - 1, 0, 1, true},
                {ZanClip::MaxSavedFormats, 0, 1, false},
                {0, 0, 0, false}};
  for (const Bound& b : bounds) {
    ZanClip::ClipSaved saved;
    saved.count = b.count;
    saved.bytes = b.bytes;
    EXPECT_EQ(ZanClip::Fits(saved, b.size), b.fits)
        << b.count << " blocks of " << b.bytes << " bytes, then " << b.size << " bytes";
  }
}

// A global memory block of size bytes, each byte fill.
HGLOBAL Filled(std::size_t size, char fill) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
  if (block == nullptr) return nullptr;
  std::memset(GlobalLock(block), fill, size);
  GlobalUnlock(block);
  return block;
}

// The data of format on the clipboard: its size and its first byte, or 0 and 0.
std::pair<SIZE_T, char> Held(UINT format) {
  std::pair<SIZE_T, char> held = {0, 0};
  if (!OpenClipboard(nullptr)) return held;
  if (HANDLE h = GetClipboardData(format)) {
    if (const char* p = static_cast<const char*>(GlobalLock(h))) {
      held = {GlobalSize(h), p[0]};
      GlobalUnlock(h);
    }
  }
  CloseClipboard();
  return held;
}

// Text, an HTML format, a bitmap and a private format, then the content replaced: the copy
// puts the text and the HTML back, the bitmap as the device-independent bitmap the system
// makes of it, never the GDI handle itself, and leaves the private format out.
TEST(SaveClipboard, PutsBackWhatIsKept) {
  const UINT html = RegisterClipboardFormatA("HTML Format");
  const char htmlText[] = "Version:0.9\r\n<b>1.234,56 DM</b>";
  ASSERT_TRUE(OpenClipboard(TestWindow()));
  EmptyClipboard();
  SetClipboardData(CF_TEXT, reinterpret_cast<HANDLE>(ZanAnsi::ApiToGHdl("vorher 1.234,56 DM")));
  HGLOBAL htmlBlock = GlobalAlloc(GMEM_MOVEABLE, sizeof htmlText);
  std::memcpy(GlobalLock(htmlBlock), htmlText, sizeof htmlText);
  GlobalUnlock(htmlBlock);
  SetClipboardData(html, htmlBlock);
  HDC screen = GetDC(nullptr);
  SetClipboardData(CF_BITMAP, CreateCompatibleBitmap(screen, 4, 4));
  ReleaseDC(nullptr, screen);
  SetClipboardData(CF_PRIVATEFIRST, Filled(16, 'p'));
  CloseClipboard();

  ZanClip::ClipRequest req;
  req.waitMs = 2000;
  ZanClip::ClipSaved saved;
  ASSERT_STREQ(Name(ZanClip::SaveClipboard(req, true, saved)), "read");
  EXPECT_EQ(saved.seq, GetClipboardSequenceNumber());
  bool sawHtml = false;
  bool sawDib = false;
  std::string texts;
  for (std::size_t i = 0; i < saved.count; ++i) {
    const unsigned f = saved.formats[i].format;
    EXPECT_TRUE(ZanClip::Keepable(f)) << "format " << f;
    sawHtml = sawHtml || f == html;
    sawDib = sawDib || f == CF_DIB;
    if (f == CF_TEXT || f == CF_OEMTEXT || f == CF_UNICODETEXT) texts += std::to_string(f) + " ";
  }
  EXPECT_TRUE(sawHtml);
  EXPECT_TRUE(sawDib) << "the bitmap's picture was not kept";
  EXPECT_EQ(texts, "1 ") << "the text as it was put there, and no form the system makes of it";

  ASSERT_TRUE(ZanClip::SetClipboardText("Betrag: 5,00 DM"));
  EXPECT_TRUE(ZanClip::RestoreClipboard(saved, 2000));
  EXPECT_EQ(saved.count, 0u);
  EXPECT_EQ(ClipboardText(), "vorher 1.234,56 DM");
  EXPECT_TRUE(ClipboardUnicode() == u"vorher 1.234,56 DM") << "the 16-bit text is not made again";
  ASSERT_TRUE(OpenClipboard(nullptr));
  HANDLE h = GetClipboardData(html);
  std::string back = h != nullptr ? std::string(static_cast<const char*>(GlobalLock(h))) : "(none)";
  if (h != nullptr) GlobalUnlock(h);
  const bool priv = IsClipboardFormatAvailable(CF_PRIVATEFIRST) != 0;
  CloseClipboard();
  EXPECT_EQ(back, htmlText);
  EXPECT_FALSE(priv) << "a private format was kept";

  ZanClip::ClipSaved again;
  ASSERT_STREQ(Name(ZanClip::SaveClipboard(req, false, again)), "read");
  EXPECT_EQ(again.count, 0u) << "copied without being asked to";
  EXPECT_EQ(again.seq, GetClipboardSequenceNumber());
}

// Three formats of 10 MiB, 7 MiB and 6 MiB: the first and the third are kept (16 MiB in all at
// most), the second is left out; an empty clipboard gives an empty copy, which empties it again.
TEST(SaveClipboard, KeepsAtMost16MiB) {
  constexpr std::size_t MiB = std::size_t{1} << 20;
  const UINT a = RegisterClipboardFormatA("ZanTestA");
  const UINT b = RegisterClipboardFormatA("ZanTestB");
  const UINT c = RegisterClipboardFormatA("ZanTestC");
  ASSERT_TRUE(OpenClipboard(TestWindow()));
  EmptyClipboard();
  SetClipboardData(a, Filled(10 * MiB, 'a'));
  SetClipboardData(b, Filled(7 * MiB, 'b'));
  SetClipboardData(c, Filled(6 * MiB, 'c'));
  CloseClipboard();
  ZanClip::ClipRequest req;
  req.waitMs = 5000;
  ZanClip::ClipSaved saved;
  ASSERT_STREQ(Name(ZanClip::SaveClipboard(req, true, saved)), "read");
  EXPECT_LE(saved.bytes, ZanClip::MaxSavedBytes);
  ASSERT_TRUE(ZanClip::SetClipboardText("Betrag: 5,00 DM"));
  EXPECT_TRUE(ZanClip::RestoreClipboard(saved, 5000));
  EXPECT_EQ(Held(a), std::make_pair(static_cast<SIZE_T>(10 * MiB), 'a'));
  EXPECT_EQ(Held(b).first, 0u) << "beyond the bound";
  EXPECT_EQ(Held(c), std::make_pair(static_cast<SIZE_T>(6 * MiB), 'c'));

  ASSERT_TRUE(OpenClipboard(TestWindow()));
  EmptyClipboard();
  CloseClipboard();
  ASSERT_STREQ(Name(ZanClip::SaveClipboard(req, true, saved)), "read");
  EXPECT_EQ(saved.count, 0u);
  ASSERT_TRUE(ZanClip::SetClipboardText("Betrag: 5,00 DM"));
  EXPECT_TRUE(ZanClip::RestoreClipboard(saved, 2000));
  EXPECT_EQ(ClipboardText(), "(none)");
}

// A previous owner that does not render within the wait: late, nothing kept, and the reads
// that follow are refused until it has answered.
TEST(SaveClipboard, LateOwnerKeepsNothing) {
  {
    Owner owner("51,13", 1500, 0, true);
    ZanClip::ClipRequest req;
    req.waitMs = 300;
    ZanClip::ClipSaved saved;
    const DWORD start = GetTickCount();
    EXPECT_STREQ(Name(ZanClip::SaveClipboard(req, true, saved)), "late");
    EXPECT_LT(GetTickCount() - start, 1000u);
    EXPECT_EQ(saved.count, 0u);
    EXPECT_STREQ(Name(Read(CF_TEXT, 0, 2000).result), "refused");
    WaitReadable();
  }
  WaitReadable();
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
    EXPECT_FALSE(ZanClip::SetClipboardText("51,13"));
    const DWORD ms = GetTickCount() - start;
    EXPECT_GE(ms, ZanClip::WriteWaitMs - 50);
    EXPECT_LT(ms, ZanClip::WriteWaitMs + 400);
  }
  Sleep(500);  // the owner thread has finished the write it was given
  EXPECT_NE(ClipboardText(), "51,13") << "written after the caller was told it was not";
  EXPECT_TRUE(ZanClip::SetClipboardText("51,13"));
  EXPECT_EQ(ClipboardText(), "51,13");
}

}  // namespace
