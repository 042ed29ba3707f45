// The clipboard write-back: Windows only.
#include <windows.h>

#include "currency/ZanDigits.h"

namespace ZanDigits {

namespace {

constexpr char OwnerClass[] = "ZanClipOwner";

// The clipboard's owner: a message-only window made on first use. EmptyClipboard gives the
// clipboard to the window that opened it, and SetClipboardData fails without one.
HWND ClipOwner() {
  static HWND owner = nullptr;
  if (owner != nullptr) return owner;
  HINSTANCE inst = GetModuleHandleA(nullptr);
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = inst;
  wc.lpszClassName = OwnerClass;
  static ATOM cls = RegisterClassExA(&wc);
  if (cls == 0) return nullptr;
  owner = CreateWindowExA(0, OwnerClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, inst, nullptr);
  return owner;
}

}  // namespace

bool SetClipboardText(ZanStrings::IoStr outapi) {
  HWND owner = ClipOwner();
  if (owner == nullptr || !OpenClipboard(owner)) return false;
  EmptyClipboard();
  HANDLE hdl = reinterpret_cast<HANDLE>(ZanStrings::ApiToGHdl(outapi));
  bool taken = hdl != nullptr && SetClipboardData(CF_TEXT, hdl) != nullptr;
  if (hdl != nullptr && !taken) GlobalFree(hdl);
  CloseClipboard();
  return taken;
}

}  // namespace ZanDigits
