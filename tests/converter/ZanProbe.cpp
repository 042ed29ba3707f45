// Looks into the converter library's dialogs from outside, as a test sees them, and offers the
// few Win32 actions the test scripts need. Dialogs are named "calc" ("Zanto – Umrechnen") and
// "options" ("Zanto – Einstellungen"). Exit code 0 means yes/done, 1 no/failed, 2 bad usage.
//   wait DLG [ms]          the dialog is open and visible (default 10 s)
//   gone DLG [ms]          the dialog is closed
//   front DLG              the dialog is the foreground window
//   centred DLG            the dialog is centred on the work area of the pointer's monitor
//   layout DLG             every visible control lies inside the dialog and overlaps no other
//   columns DLG            the list's columns fit its width and each is wider than its texts
//   text DLG ID            prints the text of control ID
//   pos DLG ID             prints the screen coordinates of control ID's centre
//   hotkey DLG             prints the hotkey control's value (HKM_GETHOTKEY) in hex
//   rows DLG               prints the result rows as "code|name|amount"
//   check DLG TEXT CODE    the rows hold what ZanDigits::Change gives for TEXT from CODE
//   empty DLG              every row lists a currency but shows no amount
//   clip                   prints the clipboard's CF_TEXT
//   setclip TEXT           puts TEXT on the clipboard
//   holdclip MS            keeps the clipboard open for MS ms, as a busy program would
//   hold MODS VK MS        holds a hotkey (RegisterHotKey modifiers, virtual key) for MS ms
//   window CLASS [ms]      prints the handle (hex) of a top-level window of CLASS
//   post CLASS LPARAM      posts WM_MyMess with LPARAM (hex) to the window of CLASS
//   foreground CLASS [ms]  a window of CLASS is the foreground window
//   programs CLASS         one line per top-level window of CLASS: its process's program file
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <span>
#include <string>
#include <vector>

#include "converter/ZantoRes.h"
#include "currency/ZanDigits.h"
#include "currency/ZanKurs.h"
#include "shell/ZanGen.h"

namespace {

constexpr DWORD PollMs = 50;
constexpr DWORD DefaultWaitMs = 10000;
constexpr int TextLen = 512;

void Print(const std::wstring& text) {
  char utf8[TextLen * 3] = {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, utf8, sizeof(utf8), nullptr, nullptr);
  DWORD written = 0;
  if (n > 1) WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), utf8, n - 1, &written, nullptr);
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), "\n", 1, &written, nullptr);
}

std::wstring Widen(const char* text, UINT cp = CP_ACP) {
  wchar_t wide[TextLen] = {};
  MultiByteToWideChar(cp, 0, text, -1, wide, TextLen);
  return wide;
}

const wchar_t* Title(const char* name) {
  if (std::strcmp(name, "calc") == 0) return L"Zanto \u2013 Umrechnen";
  if (std::strcmp(name, "options") == 0) return L"Zanto \u2013 Einstellungen";
  return nullptr;
}

HWND FindDialog(const char* name) {
  const wchar_t* title = Title(name);
  if (title == nullptr) return nullptr;
  HWND dlg = FindWindowW(L"#32770", title);
  return dlg != nullptr && IsWindowVisible(dlg) ? dlg : nullptr;
}

DWORD WaitArg(int argc, char** argv, int index) {
  return argc > index ? static_cast<DWORD>(std::strtoul(argv[index], nullptr, 10)) : DefaultWaitMs;
}

bool WaitFor(bool open, const char* name, DWORD ms) {
  for (DWORD waited = 0;; waited += PollMs) {
    if ((FindDialog(name) != nullptr) == open) return true;
    if (waited >= ms) return false;
    Sleep(PollMs);
  }
}

std::wstring ControlText(HWND ctl) {
  wchar_t text[TextLen] = {};
  SendMessageW(ctl, WM_GETTEXT, TextLen, reinterpret_cast<LPARAM>(text));
  return text;
}

// A list view cell of another process: the request record and the text live in its memory.
std::wstring RemoteCell(HWND list, int row, int col) {
  DWORD pid = 0;
  GetWindowThreadProcessId(list, &pid);
  HANDLE proc = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
  if (proc == nullptr) return L"<no access>";
  const SIZE_T size = sizeof(LVITEMW) + TextLen * sizeof(wchar_t);
  auto* remote = static_cast<char*>(VirtualAllocEx(proc, nullptr, size, MEM_COMMIT, PAGE_READWRITE));
  LVITEMW it = {};
  it.iSubItem = col;
  it.pszText = reinterpret_cast<wchar_t*>(remote + sizeof(LVITEMW));
  it.cchTextMax = TextLen;
  wchar_t text[TextLen] = {};
  WriteProcessMemory(proc, remote, &it, sizeof(it), nullptr);
  SendMessageW(list, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(remote));
  ReadProcessMemory(proc, remote + sizeof(LVITEMW), text, sizeof(text) - sizeof(wchar_t), nullptr);
  VirtualFreeEx(proc, remote, 0, MEM_RELEASE);
  CloseHandle(proc);
  return text;
}

struct Row {
  std::wstring code, name, amount;
};

int RowCount(HWND dlg) {
  return static_cast<int>(SendDlgItemMessageW(dlg, IDC_LISTE, LVM_GETITEMCOUNT, 0, 0));
}

Row ReadRow(HWND dlg, int row) {
  HWND list = GetDlgItem(dlg, IDC_LISTE);
  return {RemoteCell(list, row, 0), RemoteCell(list, row, 1), RemoteCell(list, row, 2)};
}

std::wstring KursText(int index, bool name) {
  ZanKurs::ApiChangeRec rec = {};
  ZanKurs::ApiChange chg = &rec;
  if (!ZanKurs::GetKurs(index, chg)) return L"";
  return Widen(name ? rec.apistr2 : rec.apistr1, 1252);
}

int IndexOfCode(const std::wstring& code) {
  for (int i = 0; i < ZanKurs::GetDevAnz(); ++i)
    if (KursText(i, false) == code) return i;
  return -1;
}

std::wstring Expected(const char* text, int von, int nach) {
  char16_t in[ZanGen::MaxStrLen] = {};
  char16_t out[ZanGen::MaxStrLen] = {};
  for (int i = 0; text[i] != '\0' && i < ZanGen::MaxStrLen - 1; ++i) in[i] = static_cast<unsigned char>(text[i]);
  const std::int32_t v = von;
  const std::int32_t n = nach;
  if (!ZanDigits::Change(std::span<char16_t>(in), std::span<char16_t>(out), v, n)) return L"";
  return reinterpret_cast<const wchar_t*>(out);
}

// Every currency but the source once, with its name; prints each fault.
bool CheckCurrencies(HWND dlg, int source, int& faults) {
  const int rows = RowCount(dlg);
  if (rows != ZanKurs::GetDevAnz() - 1) {
    Print(L"rows: expected " + std::to_wstring(ZanKurs::GetDevAnz() - 1) + L", actual " + std::to_wstring(rows));
    ++faults;
  }
  int seen[ZanKurs::DevAnz] = {};
  for (int r = 0; r < rows; ++r) {
    const Row row = ReadRow(dlg, r);
    const int index = IndexOfCode(row.code);
    if (index < 0 || index == source || seen[index]++ > 0 || row.name != KursText(index, true)) {
      Print(L"row " + std::to_wstring(r) + L": unexpected currency \"" + row.code + L"\" \"" + row.name + L"\"");
      ++faults;
    }
  }
  return faults == 0;
}

int Check(HWND dlg, const char* text, const char* code) {
  const int source = IndexOfCode(Widen(code));
  if (source < 0) return 2;
  int faults = 0;
  CheckCurrencies(dlg, source, faults);
  for (int r = 0; r < RowCount(dlg); ++r) {
    const Row row = ReadRow(dlg, r);
    const std::wstring expected = Expected(text, source, IndexOfCode(row.code));
    if (row.amount != expected || expected.empty()) {
      Print(L"input \"" + Widen(text) + L"\" " + Widen(code) + L" -> " + row.code + L": expected \"" + expected +
            L"\", actual \"" + row.amount + L"\"");
      ++faults;
    }
  }
  return faults == 0 ? 0 : 1;
}

int Empty(HWND dlg) {
  int faults = 0;
  for (int r = 0; r < RowCount(dlg); ++r) {
    const Row row = ReadRow(dlg, r);
    if (row.code.empty() || !row.amount.empty()) {
      Print(L"row " + std::to_wstring(r) + L" \"" + row.code + L"\": expected no amount, actual \"" + row.amount + L"\"");
      ++faults;
    }
  }
  return faults == 0 && RowCount(dlg) > 0 ? 0 : 1;
}

int Rows(HWND dlg) {
  for (int r = 0; r < RowCount(dlg); ++r) {
    const Row row = ReadRow(dlg, r);
    Print(row.code + L"|" + row.name + L"|" + row.amount);
  }
  return 0;
}

int Centred(HWND dlg) {
  POINT pt = {};
  GetCursorPos(&pt);
  MONITORINFO mi = {sizeof(mi)};
  GetMonitorInfoW(MonitorFromPoint(pt, MONITOR_DEFAULTTONEAREST), &mi);
  RECT rc = {};
  GetWindowRect(dlg, &rc);
  const long dx = (rc.left + rc.right) - (mi.rcWork.left + mi.rcWork.right);
  const long dy = (rc.top + rc.bottom) - (mi.rcWork.top + mi.rcWork.bottom);
  Print(L"window " + std::to_wstring(rc.left) + L"," + std::to_wstring(rc.top) + L"-" + std::to_wstring(rc.right) +
        L"," + std::to_wstring(rc.bottom) + L" work area " + std::to_wstring(mi.rcWork.right) + L"x" +
        std::to_wstring(mi.rcWork.bottom));
  return std::labs(dx) <= 2 && std::labs(dy) <= 2 ? 0 : 1;
}

struct Placed {
  int id;
  RECT rc;  // in the dialog's client coordinates
};

std::wstring RectText(const RECT& rc) {
  return std::to_wstring(rc.left) + L"," + std::to_wstring(rc.top) + L"-" + std::to_wstring(rc.right) + L"," +
         std::to_wstring(rc.bottom);
}

// The dialog's own visible controls, not their parts (the list's header, the combo's edit).
int Layout(HWND dlg) {
  std::vector<Placed> controls;
  for (HWND ctl = GetWindow(dlg, GW_CHILD); ctl != nullptr; ctl = GetWindow(ctl, GW_HWNDNEXT)) {
    if (!IsWindowVisible(ctl)) continue;
    Placed p = {GetDlgCtrlID(ctl), {}};
    GetWindowRect(ctl, &p.rc);
    MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT*>(&p.rc), 2);
    controls.push_back(p);
  }
  RECT client = {};
  GetClientRect(dlg, &client);
  int faults = 0;
  for (size_t i = 0; i < controls.size(); ++i) {
    RECT inside = {};
    IntersectRect(&inside, &controls[i].rc, &client);
    if (!EqualRect(&inside, &controls[i].rc)) {
      Print(L"control " + std::to_wstring(controls[i].id) + L" at " + RectText(controls[i].rc) + L" is cut off by " +
            RectText(client));
      ++faults;
    }
    for (size_t j = i + 1; j < controls.size(); ++j) {
      RECT both = {};
      if (IntersectRect(&both, &controls[i].rc, &controls[j].rc)) {
        Print(L"controls " + std::to_wstring(controls[i].id) + L" " + RectText(controls[i].rc) + L" and " +
              std::to_wstring(controls[j].id) + L" " + RectText(controls[j].rc) + L" overlap");
        ++faults;
      }
    }
  }
  Print(std::to_wstring(controls.size()) + L" controls in " + RectText(client));
  return faults == 0 && !controls.empty() ? 0 : 1;
}

// LVM_GETSTRINGWIDTHW in the list's process: the text lives in its memory.
int RemoteStringWidth(HWND list, const std::wstring& text) {
  DWORD pid = 0;
  GetWindowThreadProcessId(list, &pid);
  HANDLE proc = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, pid);
  if (proc == nullptr) return -1;
  const SIZE_T size = (text.size() + 1) * sizeof(wchar_t);
  void* remote = VirtualAllocEx(proc, nullptr, size, MEM_COMMIT, PAGE_READWRITE);
  WriteProcessMemory(proc, remote, text.c_str(), size, nullptr);
  const int width = static_cast<int>(SendMessageW(list, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(remote)));
  VirtualFreeEx(proc, remote, 0, MEM_RELEASE);
  CloseHandle(proc);
  return width;
}

int Columns(HWND dlg) {
  HWND list = GetDlgItem(dlg, IDC_LISTE);
  RECT client = {};
  GetClientRect(list, &client);
  int faults = 0;
  int total = 0;
  for (int col = 0; col < 3; ++col) {
    const int width = static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, col, 0));
    total += width;
    int widest = 0;
    for (int r = 0; r < RowCount(dlg); ++r) {
      const Row row = ReadRow(dlg, r);
      const std::wstring& cell = col == 0 ? row.code : col == 1 ? row.name : row.amount;
      widest = std::max(widest, RemoteStringWidth(list, cell));
    }
    Print(L"column " + std::to_wstring(col) + L": " + std::to_wstring(width) + L" px, widest text " +
          std::to_wstring(widest) + L" px");
    // A cell keeps some room beside its text; the list cuts a text that has none.
    if (widest <= 0 || width < widest + widest / 10) ++faults;
  }
  Print(L"columns " + std::to_wstring(total) + L" px of " + std::to_wstring(client.right) + L" px");
  if (total > client.right) ++faults;
  return faults == 0 ? 0 : 1;
}

int Pos(HWND dlg, int id) {
  RECT rc = {};
  if (!GetWindowRect(GetDlgItem(dlg, id), &rc)) return 1;
  Print(std::to_wstring((rc.left + rc.right) / 2) + L" " + std::to_wstring((rc.top + rc.bottom) / 2));
  return 0;
}

int Clip() {
  if (!OpenClipboard(nullptr)) return 1;
  HANDLE data = GetClipboardData(CF_TEXT);
  const char* text = data != nullptr ? static_cast<const char*>(GlobalLock(data)) : nullptr;
  if (text != nullptr) {
    const std::string copy(text, strnlen(text, GlobalSize(data)));
    GlobalUnlock(data);
    Print(Widen(copy.c_str()));
  }
  CloseClipboard();
  return text != nullptr ? 0 : 1;
}

int SetClip(const char* text) {
  if (!OpenClipboard(nullptr)) return 1;
  EmptyClipboard();
  const SIZE_T size = std::strlen(text) + 1;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
  std::memcpy(GlobalLock(block), text, size);
  GlobalUnlock(block);
  const bool ok = SetClipboardData(CF_TEXT, block) != nullptr;
  CloseClipboard();
  return ok ? 0 : 1;
}

int HoldClip(DWORD ms) {
  if (!OpenClipboard(nullptr)) return 1;
  Print(L"held");
  Sleep(ms);
  CloseClipboard();
  return 0;
}

int Hold(UINT mods, UINT vk, DWORD ms) {
  if (!RegisterHotKey(nullptr, 1, mods, vk)) return 1;
  Print(L"held");
  Sleep(ms);
  UnregisterHotKey(nullptr, 1);
  return 0;
}

HWND WaitForClass(const char* cls, DWORD ms) {
  for (DWORD waited = 0;; waited += PollMs) {
    HWND wnd = FindWindowA(cls, nullptr);
    if (wnd != nullptr || waited >= ms) return wnd;
    Sleep(PollMs);
  }
}

int Window(const char* cls, DWORD ms) {
  HWND wnd = WaitForClass(cls, ms);
  if (wnd == nullptr) return 1;
  wchar_t hex[16] = {};
  std::swprintf(hex, 16, L"%lx", static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(wnd)));
  Print(hex);
  return 0;
}

bool WaitForeground(const char* cls, DWORD ms) {
  for (DWORD waited = 0;; waited += PollMs) {
    char name[TextLen] = {};
    GetClassNameA(GetForegroundWindow(), name, TextLen);
    if (std::strcmp(name, cls) == 0) return true;
    if (waited >= ms) return false;
    Sleep(PollMs);
  }
}

int Post(const char* cls, const char* lparam) {
  HWND wnd = FindWindowA(cls, nullptr);
  const LPARAM code = static_cast<LPARAM>(std::strtoul(lparam, nullptr, 16));
  return wnd != nullptr && PostMessageA(wnd, ZanGen::WM_MyMess, 0, code) ? 0 : 1;
}

BOOL CALLBACK PrintProgram(HWND wnd, LPARAM cls) {
  char name[TextLen] = {};
  GetClassNameA(wnd, name, TextLen);
  if (std::strcmp(name, reinterpret_cast<const char*>(cls)) != 0) return TRUE;
  DWORD pid = 0;
  GetWindowThreadProcessId(wnd, &pid);
  HANDLE proc = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
  wchar_t path[MAX_PATH] = L"<no access>";
  DWORD len = MAX_PATH;
  if (proc != nullptr) {
    QueryFullProcessImageNameW(proc, 0, path, &len);
    CloseHandle(proc);
  }
  Print(path);
  return TRUE;
}

// Commands that look at an open dialog.
int DialogCommand(const std::string& cmd, HWND dlg, int argc, char** argv) {
  if (cmd == "front") return GetForegroundWindow() == dlg ? 0 : 1;
  if (cmd == "centred") return Centred(dlg);
  if (cmd == "layout") return Layout(dlg);
  if (cmd == "columns") return Columns(dlg);
  if (cmd == "rows") return Rows(dlg);
  if (cmd == "empty") return Empty(dlg);
  if (cmd == "hotkey") {
    wchar_t hex[16] = {};
    std::swprintf(hex, 16, L"%04lx", static_cast<unsigned long>(SendDlgItemMessageW(dlg, IDC_OPT_HOTKEY, HKM_GETHOTKEY, 0, 0)));
    Print(hex);
    return 0;
  }
  if (argc < 4) return 2;
  if (cmd == "text") {
    Print(ControlText(GetDlgItem(dlg, std::atoi(argv[3]))));
    return 0;
  }
  if (cmd == "pos") return Pos(dlg, std::atoi(argv[3]));
  if (cmd == "check" && argc > 4) return Check(dlg, argv[3], argv[4]);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  SetProcessDPIAware();  // the dialogs' true pixels, at any DPI
  if (argc < 2) return 2;
  const std::string cmd = argv[1];
  if (cmd == "clip") return Clip();
  if (argc < 3) return 2;
  if (cmd == "setclip") return SetClip(argv[2]);
  if (cmd == "holdclip") return HoldClip(std::strtoul(argv[2], nullptr, 10));
  if (cmd == "window") return Window(argv[2], WaitArg(argc, argv, 3));
  if (cmd == "foreground") return WaitForeground(argv[2], WaitArg(argc, argv, 3)) ? 0 : 1;
  if (cmd == "post" && argc > 3) return Post(argv[2], argv[3]);
  if (cmd == "programs") return EnumWindows(PrintProgram, reinterpret_cast<LPARAM>(argv[2])) ? 0 : 1;
  if (cmd == "hold" && argc > 4)
    return Hold(std::strtoul(argv[2], nullptr, 0), std::strtoul(argv[3], nullptr, 0), std::strtoul(argv[4], nullptr, 0));
  if (cmd == "wait") return WaitFor(true, argv[2], WaitArg(argc, argv, 3)) ? 0 : 1;
  if (cmd == "gone") return WaitFor(false, argv[2], WaitArg(argc, argv, 3)) ? 0 : 1;
  HWND dlg = FindDialog(argv[2]);
  if (dlg == nullptr) {
    Print(L"dialog not open");
    return 1;
  }
  return DialogCommand(cmd, dlg, argc, argv);
}
