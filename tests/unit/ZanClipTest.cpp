// The clipboard side of the core on the real clipboard: ApiToGHdl, SetClipboardText and
// SetClipboardUnicode.
#include <windows.h>

#include <gtest/gtest.h>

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

}  // namespace
