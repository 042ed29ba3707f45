// Test host of the converter library: loads Zanto.dll from beside itself, takes ShowCalc and
// ShowOptions by their undecorated names, and owns a hidden window of class "ZZ" that logs the hotkey requests it receives.
//   zan_host LOG COMMAND...  runs the commands one after another, then ends:
//     calc TEXT   the converter dialog for TEXT, until it closes
//     marked TEXT FILE  the converter dialog for TEXT and the marked text of the UTF-8 FILE, as
//                 the capture hands it on: up to its first 0 character, at most MaxMarked
//                 characters, with the flags Nul and Cut when it goes on beyond them
//     options     the settings dialog, until it closes
//     listen      handles requests until the quit request
//     icons       appends "icons small 16x16 big 32x32" to LOG, the pixel sizes of the icons of the
//                 next dialog once it shows (read in this process: icon handles are its own)
// Each WM_TrayOrRequest request appends "request 0xLPARAM 0xWPARAM" to LOG, also while a dialog is
// open; as in the tray program, the settings request (WM_Opt) opens the settings dialog and
// the quit request (WM_Quit) ends the listening.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include <string>

#include "protocol/ZanGen.h"
#include "protocol/ZantoLib.h"

namespace {

using ShowCalcFn = void(__stdcall*)(const char*);
using ShowOptionsFn = void(__stdcall*)();
using ShowMarkedFn = void(__stdcall*)(const char*, const wchar_t*, unsigned, unsigned);

const char* logPath = nullptr;
ShowOptionsFn showOptions = nullptr;

void Log(const char* line) {
  FILE* f = std::fopen(logPath, "a");
  if (f == nullptr) return;
  std::fprintf(f, "%s\n", line);
  std::fclose(f);
}

void LogRequest(WPARAM wParam, LPARAM lParam) {
  char line[64];
  std::snprintf(line, sizeof line, "request 0x%lx 0x%lx", static_cast<unsigned long>(lParam), static_cast<unsigned long>(wParam));
  Log(line);
}

BOOL CALLBACK FindOwnDialog(HWND wnd, LPARAM found) {
  char cls[16] = {};
  DWORD pid = 0;
  GetWindowThreadProcessId(wnd, &pid);
  GetClassNameA(wnd, cls, sizeof cls);
  if (pid != GetCurrentProcessId() || std::strcmp(cls, "#32770") != 0 || !IsWindowVisible(wnd)) return TRUE;
  *reinterpret_cast<HWND*>(found) = wnd;
  return FALSE;
}

// "16x16", or "none" when the dialog has no such icon.
void IconSize(HWND dlg, WPARAM which, char* out, size_t cap) {
  HICON icon = reinterpret_cast<HICON>(SendMessageW(dlg, WM_GETICON, which, 0));
  ICONINFO info = {};
  if (icon == nullptr || !GetIconInfo(icon, &info)) {
    std::snprintf(out, cap, "none");
    return;
  }
  BITMAP bm = {};
  GetObjectW(info.hbmColor, sizeof bm, &bm);
  std::snprintf(out, cap, "%ldx%ld", static_cast<long>(bm.bmWidth), static_cast<long>(bm.bmHeight));
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
}

DWORD WINAPI LogIcons(void*) {
  HWND dlg = nullptr;
  for (int i = 0; i < 200 && dlg == nullptr; ++i) {
    Sleep(50);
    EnumWindows(FindOwnDialog, reinterpret_cast<LPARAM>(&dlg));
  }
  if (dlg == nullptr) return 1;
  char small[32], big[32], line[96];
  IconSize(dlg, ICON_SMALL, small, sizeof small);
  IconSize(dlg, ICON_BIG, big, sizeof big);
  std::snprintf(line, sizeof line, "icons small %s big %s", small, big);
  Log(line);
  return 0;
}

LRESULT On_TrayOrRequest(WPARAM wParam, LPARAM lParam) {
  LogRequest(wParam, lParam);
  if (lParam == ZanGen::WM_Opt) showOptions();
  if (lParam == ZanGen::WM_Quit) PostQuitMessage(0);
  return 0;
}

LRESULT CALLBACK WndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case ZanGen::WM_TrayOrRequest: return On_TrayOrRequest(wParam, lParam);
    default: return DefWindowProcA(wnd, msg, wParam, lParam);
  }
}

HWND CreateProgramWindow() {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = WndProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = ZanGen::ClassName;
  RegisterClassA(&wc);
  return CreateWindowExA(0, ZanGen::ClassName, ZanGen::ClassName, WS_OVERLAPPEDWINDOW, 0, 0, 0, 0, nullptr, nullptr, wc.hInstance, nullptr);
}

void Listen() {
  MSG msg = {};
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
}

// FILE's UTF-8 text in 16-bit characters, 0 characters included.
std::wstring ReadWide(const char* path) {
  std::string bytes;
  if (FILE* f = std::fopen(path, "rb")) {
    char chunk[4096];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) bytes.append(chunk, n);
    std::fclose(f);
  }
  std::wstring text(bytes.size(), L'\0');
  const int n = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(),
                                    static_cast<int>(text.size()));
  text.resize(static_cast<std::size_t>(std::max(n, 0)));
  return text;
}

void ShowMarkedFile(ShowMarkedFn showMarked, const char* amount, const char* path) {
  std::wstring text = ReadWide(path);
  unsigned flags = 0;
  const std::size_t end = text.find(L'\0');
  if (end != std::wstring::npos) {
    if (text.find_first_not_of(L'\0', end) != std::wstring::npos) flags |= ZantoLib::Nul;
    text.resize(end);
  }
  if (text.size() > ZantoLib::MaxMarked) {
    flags |= ZantoLib::Cut;
    text.resize(ZantoLib::MaxMarked);
  }
  showMarked(amount, text.c_str(), static_cast<unsigned>(text.size()), flags);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  logPath = argv[1];
  if (CreateProgramWindow() == nullptr) return 3;
  HMODULE lib = LoadLibraryA("Zanto.dll");
  auto showCalc = reinterpret_cast<ShowCalcFn>(reinterpret_cast<void*>(GetProcAddress(lib, "ShowCalc")));
  showOptions = reinterpret_cast<ShowOptionsFn>(reinterpret_cast<void*>(GetProcAddress(lib, "ShowOptions")));
  auto showMarked = reinterpret_cast<ShowMarkedFn>(reinterpret_cast<void*>(GetProcAddress(lib, "ShowMarked")));
  if (showCalc == nullptr || showOptions == nullptr || showMarked == nullptr) return 4;
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "calc") == 0 && i + 1 < argc) {
      showCalc(argv[++i]);
    } else if (std::strcmp(argv[i], "marked") == 0 && i + 2 < argc) {
      ShowMarkedFile(showMarked, argv[i + 1], argv[i + 2]);
      i += 2;
    } else if (std::strcmp(argv[i], "options") == 0) showOptions();
    else if (std::strcmp(argv[i], "listen") == 0) Listen();
    else if (std::strcmp(argv[i], "icons") == 0) CloseHandle(CreateThread(nullptr, 0, LogIcons, nullptr, 0, nullptr));
    else return 2;
  }
  return 0;
}
