#include "tests/harness/ZanHarness.h"

#include <shellapi.h>

#include <cstring>
#include <iterator>

#include "protocol/ZanGen.h"

namespace ZanHarness {

namespace {

std::string Utf8(const wchar_t* text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return "";
  std::string out(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
  out.resize(static_cast<size_t>(size - 1));
  return out;
}

}  // namespace

bool ReadClipboard(std::string& text) {
  text.clear();
  if (!OpenClipboard(nullptr)) return false;
  HANDLE data = GetClipboardData(CF_TEXT);
  const char* ptr = data != nullptr ? static_cast<const char*>(GlobalLock(data)) : nullptr;
  if (ptr != nullptr) {
    text.assign(ptr, strnlen(ptr, GlobalSize(data)));
    GlobalUnlock(data);
  }
  CloseClipboard();
  return ptr != nullptr;
}

bool PutText(const char* text) {
  const size_t size = std::strlen(text) + 1;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
  if (block == nullptr) return false;
  std::memcpy(GlobalLock(block), text, size);
  GlobalUnlock(block);
  EmptyClipboard();
  if (SetClipboardData(CF_TEXT, block) != nullptr) return true;
  GlobalFree(block);
  return false;
}

HWND OwnerWindow() {
  return CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
}

bool WriteClipboard(const char* text) {
  HWND owner = OwnerWindow();
  if (owner == nullptr || !OpenClipboard(owner)) return false;
  const bool put = PutText(text);
  CloseClipboard();
  return put;
}

HWND Zanty() { return FindWindowA(ZanGen::ClassName, ZanGen::ClassName); }

bool IconShown(HWND wnd) {
  NOTIFYICONDATAA icon = {};
  icon.cbSize = NOTIFYICONDATAA_V1_SIZE;
  icon.hWnd = wnd;
  return Shell_NotifyIconA(NIM_MODIFY, &icon) != FALSE;
}

bool OwnedBy(HWND wnd, DWORD pid) {
  DWORD owner = 0;
  GetWindowThreadProcessId(wnd, &owner);
  return owner == pid;
}

int DispatchMessages() {
  MSG msg = {};
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return static_cast<int>(msg.wParam);
}

std::string WindowText(HWND wnd) {
  wchar_t text[512] = {};
  SendMessageTimeoutW(wnd, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text),
                      SMTO_ABORTIFHUNG, 5000, nullptr);
  return Utf8(text);
}

LONGLONG Now() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}

double Millis(LONGLONG ticks) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return 1000.0 * static_cast<double>(ticks) / static_cast<double>(frequency.QuadPart);
}

}  // namespace ZanHarness
