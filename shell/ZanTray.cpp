#include "shell/ZanTray.h"

#include "protocol/ZanGen.h"

static_assert(NOTIFYICONDATAA_V1_SIZE == ZanTray::IconDataSize);

namespace ZanTray {

namespace {

const char iconFile[] = "Zanty.Exe";
constexpr UINT iconIndex = 1;  // zero-based: the file's second icon group
const char tip[] = "Quendalor's Zanto";

}  // namespace

void Icon::Add(HWND wnd) {
  Remove();
  data.cbSize = IconDataSize;
  data.hWnd = wnd;
  data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  data.uCallbackMessage = ZanGen::WM_TrayOrRequest;
  data.hIcon = ExtractIconA(nullptr, iconFile, iconIndex);
  lstrcpynA(data.szTip, tip, sizeof data.szTip);
  Readd();
}

void Icon::Readd() {
  if (data.hWnd != nullptr) Shell_NotifyIconA(NIM_ADD, &data);
}

void Icon::ShowTip(bool shown) {
  if (data.hWnd == nullptr) return;
  lstrcpynA(data.szTip, shown ? tip : "", sizeof data.szTip);
  Shell_NotifyIconA(NIM_MODIFY, &data);
}

// The icon handle is the program's own (ExtractIconA made it): gone with the icon.
void Icon::Remove() {
  if (data.hWnd == nullptr) return;
  Shell_NotifyIconA(NIM_DELETE, &data);
  if (data.hIcon != nullptr) DestroyIcon(data.hIcon);
  data = {};
}

}  // namespace ZanTray
