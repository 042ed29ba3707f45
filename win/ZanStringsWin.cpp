// The clipboard's memory blocks: Windows only.
#include <windows.h>

#include <algorithm>

#include "text/ZanStrings.h"

namespace ZanStrings {

std::uintptr_t ApiToGHdl(IoStr str) {
  IoStr text = str != nullptr ? str : "";
  std::size_t len = static_cast<std::size_t>(ApiLen(text));
  HGLOBAL hdl = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, std::max(MinBlock, len + 1));
  if (hdl == nullptr) return 0;
  char* ptr = static_cast<char*>(GlobalLock(hdl));
  if (ptr == nullptr) {
    GlobalFree(hdl);
    return 0;
  }
  std::copy(text, text + len + 1, ptr);
  if (GlobalUnlock(hdl) != 0) {  // still locked: the block is of no use to the clipboard
    GlobalFree(hdl);
    return 0;
  }
  return reinterpret_cast<std::uintptr_t>(hdl);
}

}  // namespace ZanStrings
