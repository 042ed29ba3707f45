// Answers the tests' questions about the desktop of the running Wine prefix.
//   zan-query zz            one line per window of class "ZZ": "HWND PID visible"
//   zan-query clip          the clipboard's CF_TEXT; exit code 1 when it holds none
//   zan-query setclip TEXT  puts TEXT on the clipboard as CF_TEXT
//   zan-query texts TITLE   the texts of the child windows of the windows titled TITLE
//   zan-query proc NAME     how many processes run the program file NAME (zan-query proc winhlp32.exe)
//   zan-query fg            the title of the foreground window
//   zan-query untray HWND   removes the icon (uID 0) of window HWND, as a restarted shell
//                           has lost it
//   zan-query newtray       broadcasts "TaskbarCreated", as a restarted shell does
//   zan-query hold MS       keeps the clipboard open for MS milliseconds; prints "held" once open
#include <windows.h>
#include <shellapi.h>
#include <tlhelp32.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

BOOL CALLBACK PrintZZ(HWND wnd, LPARAM) {
  char name[8];
  if (GetClassNameA(wnd, name, sizeof name) == 0 || std::strcmp(name, "ZZ") != 0) return TRUE;
  DWORD pid = 0;
  GetWindowThreadProcessId(wnd, &pid);
  std::printf("%lu %lu %d\n", static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(wnd)),
              static_cast<unsigned long>(pid), IsWindowVisible(wnd) ? 1 : 0);
  return TRUE;
}

int PrintClipboard() {
  if (!OpenClipboard(nullptr)) return 2;
  HANDLE data = GetClipboardData(CF_TEXT);
  const char* text = data != nullptr ? static_cast<const char*>(GlobalLock(data)) : nullptr;
  if (text != nullptr) {
    std::fwrite(text, 1, strnlen(text, GlobalSize(data)), stdout);
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text != nullptr ? 0 : 1;
}

HWND OwnerWindow() {
  return CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
}

// The owner must be a window: with none, SetClipboardData fails after EmptyClipboard.
int SetClipboard(const char* text) {
  HWND owner = OwnerWindow();
  size_t size = std::strlen(text) + 1;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
  if (owner == nullptr || block == nullptr) return 2;
  std::memcpy(GlobalLock(block), text, size);
  GlobalUnlock(block);
  if (!OpenClipboard(owner)) return 2;
  EmptyClipboard();
  bool set = SetClipboardData(CF_TEXT, block) != nullptr;
  CloseClipboard();
  return set ? 0 : 1;
}

BOOL CALLBACK PrintText(HWND wnd, LPARAM) {
  char text[512];
  if (GetWindowTextA(wnd, text, sizeof text) > 0) std::printf("%s\n", text);
  return TRUE;
}

BOOL CALLBACK PrintTextsOf(HWND wnd, LPARAM title) {
  char text[512];
  GetWindowTextA(wnd, text, sizeof text);
  if (std::strcmp(text, reinterpret_cast<const char*>(title)) == 0) EnumChildWindows(wnd, PrintText, 0);
  return TRUE;
}

int CountProcesses(const char* name) {
  HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snap == INVALID_HANDLE_VALUE) return 2;
  PROCESSENTRY32 entry = {};
  entry.dwSize = sizeof entry;
  int count = 0;
  for (BOOL more = Process32First(snap, &entry); more; more = Process32Next(snap, &entry)) {
    if (lstrcmpiA(entry.szExeFile, name) == 0) ++count;
  }
  CloseHandle(snap);
  std::printf("%d\n", count);
  return 0;
}

int PrintForeground() {
  char text[512] = "";
  GetWindowTextA(GetForegroundWindow(), text, sizeof text);
  std::printf("%s\n", text);
  return 0;
}

int HoldClipboard(const char* ms) {
  if (!OpenClipboard(OwnerWindow())) return 1;
  std::printf("held\n");
  std::fflush(stdout);
  Sleep(std::strtoul(ms, nullptr, 10));
  CloseClipboard();
  return 0;
}

int RemoveIcon(const char* wnd) {
  NOTIFYICONDATAA icon = {};
  icon.cbSize = NOTIFYICONDATAA_V1_SIZE;
  icon.hWnd = reinterpret_cast<HWND>(std::strtoul(wnd, nullptr, 0));
  return Shell_NotifyIconA(NIM_DELETE, &icon) ? 0 : 1;
}

int BroadcastTaskbarCreated() {
  UINT msg = RegisterWindowMessageA("TaskbarCreated");
  return msg != 0 && PostMessageA(HWND_BROADCAST, msg, 0, 0) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const char* what = argv[1];
  const char* arg = argc > 2 ? argv[2] : nullptr;
  if (std::strcmp(what, "zz") == 0) return EnumWindows(PrintZZ, 0) ? 0 : 2;
  if (std::strcmp(what, "clip") == 0) return PrintClipboard();
  if (std::strcmp(what, "fg") == 0) return PrintForeground();
  if (std::strcmp(what, "newtray") == 0) return BroadcastTaskbarCreated();
  if (arg == nullptr) return 2;
  if (std::strcmp(what, "setclip") == 0) return SetClipboard(arg);
  if (std::strcmp(what, "texts") == 0) return EnumWindows(PrintTextsOf, reinterpret_cast<LPARAM>(arg)) ? 0 : 2;
  if (std::strcmp(what, "proc") == 0) return CountProcesses(arg);
  if (std::strcmp(what, "untray") == 0) return RemoveIcon(arg);
  if (std::strcmp(what, "hold") == 0) return HoldClipboard(arg);
  return 2;
}
