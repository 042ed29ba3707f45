// The clipboard write-back: Windows only.
#include <windows.h>

#include "currency/ZanDigits.h"

namespace ZanDigits {

namespace {

constexpr char OwnerClass[] = "ZanClipOwner";
constexpr UINT WM_PutText = WM_APP + 1;  // wParam: the text's memory block; result 1 when taken

// On the owner's thread: the clipboard's content becomes the block (or nothing, for a null
// block). The block is freed unless the clipboard took it.
LRESULT PutText(HWND owner, HANDLE hdl) {
  if (!OpenClipboard(owner)) {
    if (hdl != nullptr) GlobalFree(hdl);
    return 0;
  }
  EmptyClipboard();
  const bool taken = hdl != nullptr && SetClipboardData(CF_TEXT, hdl) != nullptr;
  if (hdl != nullptr && !taken) GlobalFree(hdl);
  CloseClipboard();
  return taken ? 1 : 0;
}

LRESULT CALLBACK OwnerProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_PutText) return PutText(wnd, reinterpret_cast<HANDLE>(wParam));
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

}  // namespace

bool SetClipboardText(ZanStrings::IoStr outapi) {
  HWND owner = ClipOwner();
  HANDLE hdl = reinterpret_cast<HANDLE>(ZanStrings::ApiToGHdl(outapi));
  if (owner == nullptr) {
    if (hdl != nullptr) GlobalFree(hdl);
    return false;
  }
  // Sent, not posted: this thread waits for the answer and meanwhile answers what is sent to it.
  return SendMessageA(owner, WM_PutText, reinterpret_cast<WPARAM>(hdl), 0) == 1;
}

}  // namespace ZanDigits
