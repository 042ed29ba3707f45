// The owners of the Windows glue on the real clipboard and real threads: the clipboard guard
// and the message-only window on a thread of its own.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "win/ZanOwners.h"

namespace {

// A message-only window of the calling thread: the clipboard opened with a window refuses
// every other thread, those of this process too.
HWND ThreadWindow() {
  return CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
}

// Whether another thread can open the clipboard now (it closes it again at once).
bool OthersCanOpen() {
  bool opened = false;
  std::thread other([&] {
    HWND wnd = ThreadWindow();
    opened = OpenClipboard(wnd) != FALSE;
    if (opened) CloseClipboard();
    DestroyWindow(wnd);
  });
  other.join();
  return opened;
}

TEST(ZanOwnersClipboard, HoldsTheClipboardForItsLifetimeOnly) {
  ASSERT_TRUE(OthersCanOpen()) << "the test run's clipboard is held by someone else";
  {
    const ZanOwners::Clipboard clip(ThreadWindow());
    ASSERT_TRUE(clip.IsOpen());
    EXPECT_FALSE(OthersCanOpen()) << "open while the guard lives";
  }
  EXPECT_TRUE(OthersCanOpen()) << "closed when the guard is gone";
}

TEST(ZanOwnersClipboard, AFailedOpenIsReportedAndLeavesTheHolderAlone) {
  std::atomic<int> step = 0;
  std::thread holder([&] {
    const bool held = OpenClipboard(ThreadWindow()) != FALSE;
    step = held ? 1 : -1;
    while (step == 1) Sleep(1);
    if (held) CloseClipboard();
  });
  while (step == 0) Sleep(1);
  ASSERT_EQ(step, 1) << "the holder could not open the clipboard";
  {
    const ZanOwners::Clipboard clip(ThreadWindow());
    EXPECT_FALSE(clip.IsOpen());
  }
  EXPECT_FALSE(OthersCanOpen()) << "the holder still holds it";
  step = 2;
  holder.join();
  EXPECT_TRUE(OthersCanOpen());
}

// What the loop of the thread below saw of its window.
struct Seen {
  HWND wnd;
  DWORD thread;
  std::string className;
  HWND parent;
  HINSTANCE instance;
};
Seen seen;
HANDLE seenReady;

LRESULT CALLBACK Answer(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_APP) return 42;
  return DefWindowProcA(wnd, msg, wParam, lParam);
}

void Look(HWND wnd) {
  char name[64] = "";
  if (wnd != nullptr) GetClassNameA(wnd, name, sizeof name);
  seen = {wnd, GetCurrentThreadId(), name, wnd != nullptr ? GetAncestor(wnd, GA_PARENT) : nullptr,
          wnd != nullptr ? reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(wnd, GWLP_HINSTANCE)) : nullptr};
  SetEvent(seenReady);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
}

constexpr ZanOwners::WindowThread Looking = {"ZanOwnersTestWindow", Answer, Look};

// The parent that every message-only window has.
HWND MessageOnlyParent() {
  HWND probe = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  HWND parent = GetAncestor(probe, GA_PARENT);
  DestroyWindow(probe);
  return parent;
}

TEST(ZanOwnersWindowThread, TheLoopGetsAMessageOnlyWindowOfItsOwnThread) {
  seenReady = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  HANDLE thread = ZanOwners::StartWindowThread(Looking);
  ASSERT_NE(thread, nullptr);
  ASSERT_EQ(WaitForSingleObject(seenReady, 5000), WAIT_OBJECT_0) << "the loop never ran";
  ASSERT_NE(seen.wnd, nullptr);
  EXPECT_EQ(seen.className, "ZanOwnersTestWindow");
  EXPECT_EQ(seen.parent, MessageOnlyParent());
  EXPECT_EQ(seen.instance, GetModuleHandleA(nullptr)) << "the class belongs to the loop's module";
  EXPECT_NE(seen.thread, GetCurrentThreadId());
  EXPECT_EQ(GetWindowThreadProcessId(seen.wnd, nullptr), seen.thread);
  EXPECT_EQ(SendMessageA(seen.wnd, WM_APP, 0, 0), 42) << "its procedure answers on its thread";
  EXPECT_EQ(WaitForSingleObject(thread, 0), static_cast<DWORD>(WAIT_TIMEOUT)) << "the thread runs on";
  CloseHandle(thread);
}

// A library that starts such a thread from DllMain and is freed at once stays loaded: the
// thread's code must not be unmapped under it.
TEST(ZanOwnersWindowThread, PinsTheLibraryBeforeItsDllMainReturns) {
  HMODULE lib = LoadLibraryA("zan_owners_dll.dll");
  ASSERT_NE(lib, nullptr);
  FreeLibrary(lib);
  EXPECT_EQ(GetModuleHandleA("zan_owners_dll.dll"), lib) << "unloaded while its thread runs";
}

}  // namespace
