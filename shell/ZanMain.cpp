#include "shell/ZanMain.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <iterator>
#include <span>
#include <string_view>

#include "currency/ZanDigits.h"
#include "protocol/ZanGen.h"
#include "protocol/ZantoLib.h"
#include "shell/ZanKernel.h"
#include "shell/ZanLoad.h"
#include "shell/ZanMenu.h"
#include "shell/ZanTray.h"
#include "shell/ZanWin.h"
#include "text/ZanStrings.h"
#include "win/ZanAnsi.h"
#include "win/ZanClip.h"
#include "win/ZanGuard.h"
#include "win/ZanOwners.h"

static_assert(sizeof(STARTUPINFOW) == 68);
static_assert(ZanStrings::PCharCap < ZanGen::MaxStrLen);

namespace ZanMain {

// The converter library, loaded from the program's folder.
using ZanLoad::ShowOptions;

namespace {

bool context;        // the popup menu is shown, or the command chosen from it runs
bool active;         // a capture for a left click, a hotkey request or "Umrechnen..." runs
HMENU hmenu;         // the popup menu
HWND focuswnd;       // the target of the next capture; 0 until known
ZanTray::Icon icon;  // the program's icon, from the start-up until WM_DESTROY

const char emptyText[] = "";
const wchar_t oleClipboardClass[] = L"CLIPBRDWNDCLASS";
const wchar_t consoleClass[] = L"ConsoleWindowClass";
const wchar_t appFrameClass[] = L"ApplicationFrameWindow";  // the frame of a store app, in a host process
constexpr int classRoom = 64;
constexpr size_t maxAnsiLen = ZanStrings::PCharCap - 1;  // room of PChar's buffer

// The copy keystroke and the fixed wait after it. 0x30 is the C key's scan code (set 1); the
// Ctrl events carry it too, and targets go by the virtual key.
constexpr BYTE copyKey = 'C';
constexpr BYTE copyScan = 0x30;
constexpr DWORD copyWait = 100;
// A target that copies later (a large document) is waited for this much more, the clipboard's
// sequence number looked at every copyPoll.
constexpr DWORD lateCopyWait = 1000;
constexpr DWORD copyPoll = 10;
// The longest wait for the clipboard, for its copy and for the copied text each: another
// program that holds it open, or an owner that renders late (or never), is not waited for
// beyond it.
constexpr DWORD readWait = 2000;
// The restored content is handed to the clipboard's owner thread within this.
constexpr DWORD restoreWait = 2000;
// A quit request during those waits acts at once when they have lasted this long (the owner
// is late), an earlier one when they end without the text; when the text comes in time, it is
// handled after the capture like the other requests.
constexpr DWORD lateAfter = 500;

// Wide throughout: the program's folder may hold any character (a user name in Cyrillic
// letters is part of the default install folder), which an ANSI path would turn into "?".
constexpr wchar_t helpViewer[] = L"\\WinHlp32.Exe";
constexpr wchar_t helpFile[] = L"Zanto.hlp";
constexpr wchar_t helpCommand[] = L"WinHlp32.Exe \"%s\"";
constexpr DWORD helpFlags = CREATE_NEW_CONSOLE | NORMAL_PRIORITY_CLASS;

UINT taskbarCreated;  // broadcast when the notification area is (re)created
UINT endForUpdate;    // the installer's request to end, answered also while a dialog is open

// While the program ends for an update, this timer looks every tick whether the dialogs have
// closed and the main loop is reached again.
ZanGuard::Timer endTimer = {1, false};
constexpr UINT endTick = 50;

bool reading;       // the capture waits for the copied text
DWORD readStart;    // since when, in GetTickCount's milliseconds
bool quitDeferred;  // a quit request came early in the wait
bool ending;        // the quit request came: no converter opens any more

// The requests that came during the wait for the copied text, posted again after it: they are
// handled as if they had waited in the queue. Beyond the room they are dropped.
struct Request {
  WPARAM wParam;
  LPARAM lParam;
};
constexpr int deferRoom = 64;
Request deferred[deferRoom];
int deferCount;

// --- capture ---

// What the capture hands to the converter.
struct Handed {
  ZanStrings::IoStr amount;
  std::u16string_view text;  // the marked text, as read
  unsigned flags;            // ZantoLib::Cut, Nul, Busy, Changed
};

// The marked text as read: MaxMarked characters and the one after them, which tells whether
// it goes on; raw gets the clipboard's data, text the 16-bit form.
constexpr std::size_t markedRoom = ZantoLib::MaxMarked + 1;
struct Marked {
  char16_t raw[markedRoom];
  char16_t text[markedRoom];
};

// Marked on the process heap (as a static array it would lie in the program file), freed with
// the guard; Get is null when no memory could be had. It is large (twice MaxMarked + 1
// characters), and its pages are touched only as far as the clipboard's text fills them.
class MarkedBlock {
 public:
  MarkedBlock() : block(static_cast<Marked*>(HeapAlloc(GetProcessHeap(), 0, sizeof(Marked)))) {}
  ~MarkedBlock() {
    if (block != nullptr) HeapFree(GetProcessHeap(), 0, block);
  }
  MarkedBlock(const MarkedBlock&) = delete;
  MarkedBlock& operator=(const MarkedBlock&) = delete;
  Marked* Get() const { return block; }

 private:
  Marked* block;
};

void Quit();

void Defer(WPARAM wParam, LPARAM lParam) {
  if (deferCount < deferRoom) deferred[deferCount++] = {wParam, lParam};
}

void OnRequestMeanwhile(WPARAM wParam, LPARAM lParam) {
  if (lParam == ZanGen::WM_Quit && GetTickCount() - readStart >= lateAfter) {
    Quit();
    return;
  }
  quitDeferred = quitDeferred || lParam == ZanGen::WM_Quit;
  Defer(wParam, lParam);
}

void PostDeferred() {
  for (int i = 0; i < deferCount && !ending; ++i) {
    PostMessageA(ZanKernel::mainWnd, ZanGen::WM_TrayOrRequest, deferred[i].wParam, deferred[i].lParam);
  }
  deferCount = 0;
}

// During the capture's waits: takes the requests posted to the hidden window
// (OnRequestMeanwhile) and answers what is sent to this thread. False once the program is to end.
bool TakeRequests() {
  MSG msg;
  constexpr UINT request = ZanGen::WM_TrayOrRequest;
  while (PeekMessageA(&msg, ZanKernel::mainWnd, request, request, PM_REMOVE)) {
    DispatchMessageA(&msg);
  }
  return !ending;
}

// The waits of one capture, from the copy of the clipboard to the read of the marked text: the
// requests that come meanwhile are taken (OnRequestMeanwhile) and posted again at the end.
class Waits {
 public:
  Waits() {
    reading = true;
    quitDeferred = false;
    readStart = GetTickCount();
  }
  ~Waits() {
    reading = false;
    if (quitDeferred && ranOut) Quit();
    PostDeferred();
  }
  Waits(const Waits&) = delete;
  Waits& operator=(const Waits&) = delete;
  // A wait ran out: an earlier quit request acts at the end.
  void RanOut(ZanClip::ClipRead got) {
    ranOut = ranOut || got == ZanClip::ClipRead::late || got == ZanClip::ClipRead::busy;
  }

 private:
  bool ranOut = false;
};

ZanClip::ClipRequest Request() {
  ZanClip::ClipRequest req;
  req.waitMs = readWait;
  req.onInput = TakeRequests;
  return req;
}

// The copy keystroke: Ctrl down, C down, C up, Ctrl up, each with scan code copyScan.
void SendCopy() {
  keybd_event(VK_CONTROL, copyScan, KEYEVENTF_EXTENDEDKEY, 0);
  keybd_event(copyKey, copyScan, 0, 0);
  keybd_event(copyKey, copyScan, KEYEVENTF_KEYUP, 0);
  keybd_event(VK_CONTROL, copyScan, KEYEVENTF_EXTENDEDKEY | KEYEVENTF_KEYUP, 0);
}

// After the copy keystroke: copyWait, then, while the clipboard's sequence number is still seq,
// at most lateCopyWait more, ending as soon as it changes. False when nothing was copied.
bool AwaitCopy(DWORD seq) {
  Sleep(copyWait);
  const DWORD start = GetTickCount();
  while (GetClipboardSequenceNumber() == seq) {
    const DWORD spent = GetTickCount() - start;
    if (spent >= lateCopyWait || !TakeRequests()) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, std::min(copyPoll, lateCopyWait - spent),
                              QS_SENDMESSAGE | QS_POSTMESSAGE);
  }
  return true;
}

// The program file of the process that owns wnd, in path; false when it cannot be told.
bool ProgramOf(HWND wnd, std::span<wchar_t> path) {
  DWORD pid = 0;
  GetWindowThreadProcessId(wnd, &pid);
  HANDLE process = pid != 0 ? OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid) : nullptr;
  if (process == nullptr) return false;
  DWORD len = static_cast<DWORD>(path.size());
  const bool known = QueryFullProcessImageNameW(process, 0, path.data(), &len) != FALSE;
  CloseHandle(process);
  return known;
}

bool HasClass(HWND wnd, const wchar_t* name) {
  wchar_t cls[classRoom] = {};
  return GetClassNameW(wnd, cls, classRoom) > 0 && lstrcmpiW(cls, name) == 0;
}

DWORD ProcessOf(HWND wnd) {
  DWORD pid = 0;
  GetWindowThreadProcessId(wnd, &pid);
  return pid;
}

// Whether the clipboard's content came from another program than the marked window's. When in
// doubt it counts as the marked window's: no target or no owner window, an owner of the
// target's process or of a process that runs the same program file (a program of several
// processes), OLE's clipboard window (it holds the data object of whichever program copied
// through OLE), a console window as the target or the owner (the console host copies for it), a
// store app's frame as the target (the app itself runs in another process).
bool ChangedByOther(HWND target) {
  HWND owner = GetClipboardOwner();
  if (target == nullptr || owner == nullptr || ProcessOf(owner) == ProcessOf(target)) return false;
  if (HasClass(owner, oleClipboardClass) || HasClass(owner, consoleClass) || HasClass(target, consoleClass) ||
      HasClass(target, appFrameClass)) {
    return false;
  }
  wchar_t ownerFile[MAX_PATH];
  wchar_t targetFile[MAX_PATH];
  if (!ProgramOf(owner, ownerFile) || !ProgramOf(target, targetFile)) return false;
  return lstrcmpiW(ownerFile, targetFile) != 0;
}

// The first 0 character of data, or data.size(); flags gets Nul when something other than 0
// follows it.
template <class Char>
std::size_t TextEnd(std::span<const Char> data, unsigned& flags) {
  const auto end = std::find(data.begin(), data.end(), Char{0});
  if (std::any_of(end, data.end(), [](Char c) { return c != Char{0}; })) flags |= ZantoLib::Nul;
  return static_cast<std::size_t>(end - data.begin());
}

// The marked text in 16-bit characters in m.text, from the len bytes of format that m.raw
// holds, at most MaxMarked characters; flags gets Nul when it goes on after a 0 character, Cut
// when it goes on beyond them.
std::u16string_view MarkedText(Marked& m, unsigned format, std::size_t len, unsigned& flags) {
  const char16_t* raw = m.raw;
  char16_t* text = m.text;
  std::size_t n = 0;
  if (format == CF_UNICODETEXT) {
    n = TextEnd(std::span<const char16_t>(raw, len / sizeof(char16_t)), flags);
    std::copy(raw, raw + n, text);
  } else {
    const auto* bytes = reinterpret_cast<const char*>(raw);
    const std::size_t end = TextEnd(std::span<const char>(bytes, len), flags);
    const int wide = end == 0 ? 0
                              : MultiByteToWideChar(CP_ACP, 0, bytes, static_cast<int>(end),
                                                    reinterpret_cast<wchar_t*>(text), markedRoom);
    n = static_cast<std::size_t>(std::max(wide, 0));
  }
  if (n > ZantoLib::MaxMarked) flags |= ZantoLib::Cut;
  return {text, std::min<std::size_t>(n, ZantoLib::MaxMarked)};
}

// Whether the formatted amount fits PChar's buffer whole. A text too long for instr is cut to
// fill it (MaxStrLen - 1 characters), which is longer than that buffer too.
bool FitsAnsi(std::span<const char16_t> instr) { return ZanStrings::StrLen(instr) <= maxAnsiLen; }

// The formatted amount as ANSI text, or "" when it would not fit.
ZanStrings::IoStr AmountText(double inreal, std::span<char16_t> instr) {
  ZanStrings::RealToStringForm(inreal, instr);
  return FitsAnsi(instr) ? ZanStrings::PChar(instr) : emptyText;
}

// The amount found in the marked text as the capture reads it, formatted: "0,00" for none.
ZanStrings::IoStr AmountOf(std::u16string_view marked) {
  char16_t captured[ZanAnsi::CapturedLen] = {};
  char16_t instr[ZanGen::MaxStrLen] = {};
  return AmountText(ZanDigits::CapturedAmount(ZanAnsi::AsCaptured(marked, captured)), instr);
}

// The copied text, read once (CF_UNICODETEXT, else CF_TEXT), as the converter gets it; empty
// when nothing new is there, Busy when the clipboard stays busy or its owner does not render
// in time, Changed when another program put it there.
Handed ReadCopied(HWND hwnd, DWORD seq, Waits& waits, Marked& m) {
  ZanClip::ClipRequest req = Request();
  req.format = CF_UNICODETEXT;
  req.fallback = CF_TEXT;
  req.sinceGiven = true;
  req.since = seq;
  std::size_t len = 0;
  unsigned format = 0;
  const ZanClip::ClipRead got = ZanClip::ReadClipboard(req, std::as_writable_bytes(std::span(m.raw)), len, format);
  waits.RanOut(got);
  switch (got) {
    case ZanClip::ClipRead::read: break;
    case ZanClip::ClipRead::none:
    case ZanClip::ClipRead::stopped: return {emptyText, {}, 0};
    default: return {emptyText, {}, ZantoLib::Busy};
  }
  if (ChangedByOther(hwnd)) return {emptyText, {}, ZantoLib::Changed};
  Handed handed = {emptyText, {}, 0};
  handed.text = MarkedText(m, format, len, handed.flags);
  handed.amount = AmountOf(handed.text);
  return handed;
}

// The clipboard's earlier content goes back once the copied text has been read: after a
// read, and after a copy that held no text; not while the clipboard is busy, and not when
// nothing was copied.
bool RestoreAfter(const Handed& handed) { return (handed.flags & ZantoLib::Busy) == 0; }

// What the converter gets for a capture from hwnd, its text in m. The clipboard's content is
// kept before the copy keystroke and put back after the read, when the user wants it.
Handed Capture(HWND hwnd, Marked& m) {
  Waits waits;
  const bool restore = ZanLoad::RestoresClipboard();
  ZanClip::ClipSaved saved;
  const ZanClip::ClipRead got = ZanClip::SaveClipboard(Request(), restore, saved);
  waits.RanOut(got);
  if (got != ZanClip::ClipRead::read) {
    return {emptyText, {}, got == ZanClip::ClipRead::stopped ? 0 : ZantoLib::Busy};
  }
  // A target closed since it was recorded copies nothing; the keystroke would reach another window.
  if (hwnd != nullptr && !IsWindow(hwnd)) {
    ZanClip::FreeSaved(saved);
    return {emptyText, {}, 0};
  }
  ZanWin::SetTopWindow(ZanKernel::mainWnd, hwnd);
  SendCopy();
  // An unchanged sequence number: the target copied nothing, and what the clipboard holds
  // belongs to the user.
  if (!AwaitCopy(saved.seq)) {
    ZanClip::FreeSaved(saved);
    return {emptyText, {}, 0};
  }
  const Handed handed = ReadCopied(hwnd, saved.seq, waits, m);
  if (restore && RestoreAfter(handed)) {
    ZanClip::RestoreClipboard(saved, restoreWait);
  } else {
    ZanClip::FreeSaved(saved);
  }
  return handed;
}

// Keeps a copy of the clipboard's content (when RestoresClipboard says so), brings hwnd
// forward, sends Ctrl+C, waits 100 ms and, while nothing new has reached the clipboard, up to
// 1 s more; then reads the copied text once (CF_UNICODETEXT, else CF_TEXT), puts the copy back
// and hands the converter (ShowMarked) the amount found in the text, formatted, with the text
// itself: "Betrag: 1.234,56 DM" -> "1.234,56", "abc" -> "0,00". The converter gets "" and no
// text when nothing new reached the clipboard (it keeps what it held), when the formatted
// amount would not fit PChar's PCharCap - 1 characters, and, with a note, when the clipboard
// stays held open by another program for 2 s, before the keystroke or after it (Busy), when
// its owner does not render the text within 2 s (Busy), or when the text came from another
// program than hwnd's (Changed: see ChangedByOther). Only the first MaxStrLen - 1 characters of
// the text are read for the amount, and MaxMarked of it handed on; a text that goes on beyond
// them, or after a 0 character, is handed on as Cut. During the waits the program answers what
// is sent to it and takes the requests posted to it (OnRequestMeanwhile); a quit request ends
// the wait, and no converter follows.
void GetClipboard(HWND hwnd) {
  const MarkedBlock block;
  const Handed handed = block.Get() != nullptr ? Capture(hwnd, *block.Get()) : Handed{emptyText, {}, 0};
  if (!ending) ZanLoad::ShowMarked(handed.amount, handed.text.data(), static_cast<unsigned>(handed.text.size()), handed.flags);
}

// --- commands ---

// Copies the folder of the program file, with its final backslash, into folder.
bool ProgramFolder(std::span<wchar_t> folder) {
  DWORD len = GetModuleFileNameW(nullptr, folder.data(), static_cast<DWORD>(folder.size()));
  if (len == 0 || len >= folder.size()) return false;
  wchar_t* slash = std::wcsrchr(folder.data(), L'\\');
  if (slash == nullptr) return false;
  slash[1] = 0;
  return true;
}

// The Windows directory in windows and the viewer's full path in it: no search through the
// current directory.
bool ViewerPath(std::span<wchar_t> windows, std::span<wchar_t> path) {
  UINT len = GetSystemWindowsDirectoryW(windows.data(), static_cast<UINT>(windows.size()));
  if (len == 0 || len + std::size(helpViewer) > path.size()) return false;
  std::wmemcpy(path.data(), windows.data(), len);
  std::wmemcpy(path.data() + len, helpViewer, std::size(helpViewer));
  return true;
}

// Whether path survives the ANSI code page unchanged: no character becomes "?".
bool FitsAnsi(const wchar_t* path) {
  BOOL lost = FALSE;
  return WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, path, -1, nullptr, 0, nullptr, &lost) > 0 && !lost;
}

// The full path of Zanto.hlp in the program's folder. The viewer reads its command line in
// the ANSI code page: a path outside it is handed on in its short form, which is ASCII, where
// the file system has one; otherwise as it is.
bool HelpPath(std::span<wchar_t> path) {
  if (!ProgramFolder(path)) return false;
  const std::size_t len = std::wcslen(path.data());
  if (len + std::size(helpFile) > path.size()) return false;
  std::wmemcpy(path.data() + len, helpFile, std::size(helpFile));
  if (FitsAnsi(path.data())) return true;
  wchar_t brief[MAX_PATH];
  const DWORD n = GetShortPathNameW(path.data(), brief, MAX_PATH);
  if (n > 0 && n < MAX_PATH && FitsAnsi(brief)) std::wmemcpy(path.data(), brief, n + 1);
  return true;
}

// info := cb 68, STARTF_USESHOWWINDOW, SW_SHOWMAXIMIZED, the rest 0: the viewer opens maximised.
void SetStartupInfo(STARTUPINFOW& info) {
  info = {};
  info.cb = sizeof info;
  info.dwFlags = STARTF_USESHOWWINDOW;
  info.wShowWindow = SW_SHOWMAXIMIZED;
}

// Starts the help viewer on the full path of Zanto.hlp in the program's folder and does not
// wait for it. The viewer runs in the Windows directory, so that it holds no handle on the
// program's folder and the uninstaller can remove that folder while the help is open.
void StartHelp() {
  wchar_t windows[MAX_PATH];
  wchar_t viewer[MAX_PATH];
  wchar_t help[MAX_PATH];
  if (!ViewerPath(windows, viewer) || !HelpPath(help)) return;
  wchar_t command[std::size(helpCommand) + MAX_PATH];  // CreateProcessW may write into it
  wsprintfW(command, helpCommand, help);
  STARTUPINFOW info;
  SetStartupInfo(info);
  PROCESS_INFORMATION process = {};
  if (CreateProcessW(viewer, command, nullptr, nullptr, FALSE, helpFlags, nullptr, windows, &info,
                     &process)) {
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
}

void Quit() {
  ending = true;
  PostMessageA(ZanKernel::mainWnd, WM_DESTROY, 0, 0);
}

// --- notifications and requests ---

// While the converter is open, every notification is dropped: no second one stacks over it.
void ConvertActive(HWND hwnd) {
  active = true;
  GetClipboard(hwnd);
  active = false;
}

// The hidden window stays the foreground window after its menu closed with Esc or a click on
// no window; it is never the target, so the window recorded before stays it.
void RecordTarget(HWND wnd) {
  HWND fg = GetForegroundWindow();
  if (fg != wnd) focuswnd = fg;
}

// Carries out the menu command menuid: WM_Quit, WM_Hilfe, WM_Opt, or WM_Umrechnen, which
// captures with active set, as a click does.
void ProcessMenuRes(int menuid) {
  switch (menuid) {
    case ZanGen::WM_Quit:
      Quit();
      break;
    case ZanGen::WM_Hilfe:
      StartHelp();
      break;
    case ZanGen::WM_Opt:
      ShowOptions();
      break;
    case ZanGen::WM_Umrechnen:
      ConvertActive(focuswnd);  // as a click: no second converter while this one is open
      break;
  }
}

// The menu at the pointer, without the icon's tip over it, and the command chosen from it;
// context is set from before the menu shows until that command has returned.
void ShowMenu(HWND wnd) {
  POINT pt = {};
  GetCursorPos(&pt);
  context = true;
  icon.ShowTip(false);
  int menuid = ZanMenu::Show(hmenu, wnd, pt);
  icon.ShowTip(true);
  if (menuid > 0) ProcessMenuRes(menuid);
  context = false;
}

// The hotkey request: the capture from target, which stays the target until the pointer next
// moves over the icon; a null target brings no window forward.
void OnHotkey(HWND target) {
  focuswnd = target;
  ConvertActive(focuswnd);
}

// One tray notification (the mouse message in lParam) or outside request (its code in
// lParam). WM_MOUSEMOVE records the foreground window as the target (unless the menu is open),
// WM_LBUTTONUP captures from it, WM_RBUTTONUP shows the menu, WM_HK_Chg captures from the
// window in wParam, WM_Opt calls ShowOptions, WM_Quit posts WM_DESTROY; any other code (a
// button going down, a double click) does nothing. Everything is dropped while active. While
// a capture waits for the clipboard or the copied text, a quit request acts at once from 500 ms
// into the waits on (the owner is late), an earlier one when a wait runs out; the other
// requests (and the quit request, when the text came in time) are posted again after the wait
// (the first 64), as if they had waited in the queue.
void On_TrayOrRequest(HWND wnd, WPARAM wParam, LPARAM lParam) {
  if (reading) return OnRequestMeanwhile(wParam, lParam);
  if (active) return;
  switch (lParam) {
    case WM_MOUSEMOVE:
      if (!context) RecordTarget(wnd);
      break;
    case WM_RBUTTONUP:
      ShowMenu(wnd);
      break;
    case WM_LBUTTONUP:
      ConvertActive(focuswnd);
      break;
    case ZanGen::WM_HK_Chg:
      OnHotkey(reinterpret_cast<HWND>(wParam));
      break;
    case ZanGen::WM_Opt:
      ShowOptions();
      break;
    case ZanGen::WM_Quit:
      Quit();
      break;
  }
}

// Draws nothing; validates the window so that no further WM_PAINT is queued.
void On_WM_PAINT(HWND wnd) { ValidateRect(wnd, nullptr); }

// The icon goes, and WM_QUIT(0) ends the message loop and with it the process.
void On_WM_DESTROY() {
  icon.Remove();
  PostQuitMessage(0);
}

// The notification area was re-created (the shell restarted): the icon is added again.
void On_TaskbarCreated() { icon.Readd(); }

// --- ending for an update ---

// The request closes what holds the main thread in a loop of its own: the dialogs and the
// menu. The program ends from the timer once their loops have returned, so that no modal loop
// swallows the quit.
LRESULT On_EndForUpdate(HWND wnd) {
  ending = true;  // a capture under way opens no converter
  ZanWin::CloseThreadDialogs();
  if (context) EndMenu();
  ZanGuard::Set(wnd, endTimer, endTick);
  return 1;
}

// A dialog opened since the request is closed as well.
void On_EndTimer(HWND wnd) {
  if (ZanWin::CloseThreadDialogs() > 0 || context || active) return;
  ZanGuard::Kill(wnd, endTimer);
  On_WM_DESTROY();
}

// The registered messages; false for any other message.
bool On_Registered(HWND wnd, UINT msg, LRESULT& result) {
  if (msg == 0) return false;
  if (msg == taskbarCreated) {
    On_TaskbarCreated();
    result = 0;
    return true;
  }
  if (msg == endForUpdate) {
    result = On_EndForUpdate(wnd);
    return true;
  }
  return false;
}

// The window procedure of "ZZ": each message to its handler, the rest to the default path.
LRESULT CALLBACK MsgHandler(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_DESTROY:
      On_WM_DESTROY();
      return 0;
    case WM_PAINT:
      On_WM_PAINT(wnd);
      return 0;
    case ZanGen::WM_TrayOrRequest:
      On_TrayOrRequest(wnd, wParam, lParam);
      return 0;
    case WM_TIMER:
      if (!ZanGuard::IsTick(endTimer, wParam, lParam)) break;
      On_EndTimer(wnd);
      return 0;
  }
  LRESULT result;
  if (On_Registered(wnd, msg, result)) return result;
  return DefWindowProcA(wnd, msg, wParam, lParam);
}

// --- start-up ---

// A registration that fails leaves 0, which is no message: that request is never answered.
void RegisterMessages() {
  taskbarCreated = RegisterWindowMessageA("TaskbarCreated");
  endForUpdate = RegisterWindowMessageA(ZanGen::EndForUpdate);
}

// The hidden window with MsgHandler, the registered messages, the menu and the icon; false
// when the hidden window could not be created.
bool Start() {
  ZanKernel::MsgHandler = MsgHandler;
  if (!ZanKernel::Init()) return false;
  RegisterMessages();
  ZanMenu::Init(hmenu);
  icon.Add(ZanKernel::mainWnd);
  return true;
}

}  // namespace

}  // namespace ZanMain

// The program's start: Zanto.dll, the hidden window with its menu and icon, then the message
// loop, which ends the process.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  ZanLoad::KeepCurrentFolderOut();
  if (!ZanLoad::LoadConverter()) return ZanMain::NoLibrary;
  if (!ZanMain::Start()) return ZanMain::NoWindow;
  ZanKernel::MainLoop();
}
