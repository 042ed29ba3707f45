// The clipboard write-back: Windows only.
#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "currency/ZanDigits.h"

namespace ZanDigits {

namespace {

constexpr char OwnerClass[] = "ZanClipOwner";
constexpr UINT WM_PutText = WM_APP + 1;  // wParam: the blocks, lParam: how many; result 1 when all taken

// One clipboard format and its memory block (null when none could be made).
struct Block {
  UINT format;
  HANDLE hdl;
};

// On the owner's thread: the clipboard's content becomes the blocks (or nothing, for null
// blocks). A block is freed unless the clipboard took it.
LRESULT PutText(HWND owner, Block* blocks, std::size_t count) {
  const bool open = OpenClipboard(owner) != FALSE;
  if (open) EmptyClipboard();
  bool taken = open;
  for (std::size_t i = 0; i < count; ++i) {
    const bool took = open && blocks[i].hdl != nullptr && SetClipboardData(blocks[i].format, blocks[i].hdl) != nullptr;
    if (blocks[i].hdl != nullptr && !took) GlobalFree(blocks[i].hdl);
    taken = taken && took;
  }
  if (open) CloseClipboard();
  return taken ? 1 : 0;
}

LRESULT CALLBACK OwnerProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_PutText) return PutText(wnd, reinterpret_cast<Block*>(wParam), static_cast<std::size_t>(lParam));
  return DefWindowProcA(wnd, msg, wParam, lParam);
}

// The thread runs code of this module until the process ends: a library that holds it stays
// loaded.
void PinModule() {
  HMODULE self = nullptr;
  GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                     reinterpret_cast<LPCSTR>(&PinModule), &self);
}

HINSTANCE ThisModule() {
  HMODULE self = nullptr;
  GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCSTR>(&ThisModule), &self);
  return self;
}

struct Start {
  HANDLE ready;
  HWND owner;
};

// The owner's thread does nothing but answer its window's messages, so whoever empties the
// clipboard next (EmptyClipboard sends the owner WM_DESTROYCLIPBOARD and waits) is answered at
// once, whatever the writing thread is doing meanwhile.
DWORD WINAPI OwnerThread(LPVOID param) {
  Start* start = static_cast<Start*>(param);
  WNDCLASSEXA wc = {sizeof(wc)};
  wc.lpfnWndProc = OwnerProc;
  wc.hInstance = ThisModule();
  wc.lpszClassName = OwnerClass;
  RegisterClassExA(&wc);  // a failure shows in CreateWindowExA
  HWND owner = CreateWindowExA(0, OwnerClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
  start->owner = owner;
  SetEvent(start->ready);  // start is the starter's: not touched after this
  if (owner == nullptr) return 1;
  MSG msg = {};
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
  return 0;
}

HWND StartOwner() {
  Start start = {CreateEventA(nullptr, TRUE, FALSE, nullptr), nullptr};
  if (start.ready == nullptr) return nullptr;
  PinModule();
  HANDLE thread = CreateThread(nullptr, 0, OwnerThread, &start, 0, nullptr);
  if (thread != nullptr) {
    WaitForSingleObject(start.ready, INFINITE);
    CloseHandle(thread);
  }
  CloseHandle(start.ready);
  return start.owner;
}

// The clipboard's owner: a message-only window on a thread of its own, made on first use.
// EmptyClipboard gives the clipboard to the window that opened it, and SetClipboardData fails
// without one.
HWND ClipOwner() {
  static const HWND owner = StartOwner();
  return owner;
}

// Hands the blocks to the owner's thread, which frees those the clipboard does not take.
bool PutBlocks(Block* blocks, std::size_t count) {
  HWND owner = ClipOwner();
  if (owner == nullptr) {
    for (std::size_t i = 0; i < count; ++i)
      if (blocks[i].hdl != nullptr) GlobalFree(blocks[i].hdl);
    return false;
  }
  // Sent, not posted: this thread waits for the answer and meanwhile answers what is sent to it.
  return SendMessageA(owner, WM_PutText, reinterpret_cast<WPARAM>(blocks), static_cast<LPARAM>(count)) == 1;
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
  Block block = {CF_TEXT, reinterpret_cast<HANDLE>(ZanStrings::ApiToGHdl(outapi))};
  return PutBlocks(&block, 1);
}

bool SetClipboardUnicode(std::u16string_view text) {
  Block blocks[] = {{CF_UNICODETEXT, UnicodeBlock(text)}, {CF_TEXT, AnsiBlock(text)}};
  return PutBlocks(blocks, 2);
}

}  // namespace ZanDigits
