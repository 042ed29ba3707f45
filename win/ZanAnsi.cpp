#include "win/ZanAnsi.h"

#include <windows.h>

#include <algorithm>
#include <iterator>

namespace ZanAnsi {

std::uintptr_t ApiToGHdl(ZanStrings::IoStr str) {
  ZanStrings::IoStr text = str != nullptr ? str : "";
  std::size_t len = static_cast<std::size_t>(ZanStrings::ApiLen(text));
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

std::u16string_view AsCaptured(std::u16string_view text, std::span<char16_t> out) {
  char ansi[CapturedLen] = {};
  const int wide = static_cast<int>(std::min<std::size_t>(text.size(), static_cast<std::size_t>(ZanStrings::MaxStrLen)));
  const int n = WideCharToMultiByte(CP_ACP, 0, reinterpret_cast<const wchar_t*>(text.data()), wide, ansi,
                                    static_cast<int>(std::size(ansi)), nullptr, nullptr);
  const std::size_t len = std::min(static_cast<std::size_t>(std::max(n, 0)), out.size());
  for (std::size_t i = 0; i < len; ++i) out[i] = static_cast<unsigned char>(ansi[i]);
  return {out.data(), len};
}

}  // namespace ZanAnsi
