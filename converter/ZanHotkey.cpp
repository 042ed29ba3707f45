#include "converter/ZanHotkey.h"

#include <windows.h>

#include <iterator>

#include "converter/ZanUi.h"
#include "protocol/ZanGen.h"
#include "win/ZanOwners.h"

namespace ZanHotkey {
namespace {

constexpr int HotkeyId = 1;
constexpr DWORD ReleasePollMs = 10;
constexpr DWORD ReleaseWaitMs = 10000;  // held longer: the user meant something else

// A request of a caller of this process to the sender thread, which alone may register.
enum class Op { IsRegistered, Pause, Resume, Change, Undo };
struct Request {
  Op op;
  ZanSettings::Hotkey hk;
  bool result;
};

SRWLOCK calls = SRWLOCK_INIT;  // one request at a time (std::mutex would add 100 KB here)
Request request;
HANDLE requested = nullptr;  // auto-reset: request holds a new request
HANDLE served = nullptr;     // auto-reset: request.result is set
HANDLE thread = nullptr;

// State of the sender thread only.
ZanSettings::Hotkey current = ZanSettings::DefaultHotkey;
bool registered = false;
bool paused = false;

// The state before the last Change, for Undo.
struct Before {
  ZanSettings::Hotkey current;
  bool registered;
  bool paused;
};
Before before = {ZanSettings::DefaultHotkey, false, false};

// From a hotkey press to the release of its keys.
enum class Phase { Idle, Waiting, GivenUp };
struct Press {
  Phase phase;
  ZanSettings::Hotkey hk;
  HWND target;
  DWORD since;
};
Press press = {Phase::Idle, {}, nullptr, 0};

bool Register(HWND wnd, ZanSettings::Hotkey hk) { return RegisterHotKey(wnd, HotkeyId, hk.mods, hk.vk) != FALSE; }

bool AnyDown(const ZanSettings::Hotkey& hk) {
  using ZanUi::IsKeyDown;
  return IsKeyDown(static_cast<int>(hk.vk)) || ((hk.mods & MOD_CONTROL) && IsKeyDown(VK_CONTROL)) ||
         ((hk.mods & MOD_ALT) && IsKeyDown(VK_MENU)) || ((hk.mods & MOD_SHIFT) && IsKeyDown(VK_SHIFT));
}

void DropQueuedHotkeys(HWND wnd) {
  MSG msg = {};
  while (PeekMessageW(&msg, wnd, WM_HOTKEY, WM_HOTKEY, PM_REMOVE)) {
  }
}

// The program's hidden window in this process, or null.
HWND ProgramWindow() {
  const DWORD self = GetCurrentProcessId();
  for (HWND w = FindWindowExA(nullptr, nullptr, ZanGen::ClassName, nullptr); w != nullptr;
       w = FindWindowExA(nullptr, w, ZanGen::ClassName, nullptr)) {
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    if (pid == self) return w;
  }
  return nullptr;
}

void PostCapture(HWND target) {
  HWND program = ProgramWindow();
  if (program != nullptr)
    PostMessageA(program, ZanGen::WM_TrayOrRequest, reinterpret_cast<WPARAM>(target), ZanGen::WM_HK_Chg);
}

// WM_HOTKEY carries the modifiers in its low word and the key in its high word. Presses while
// one is followed are its key repeat.
bool IsOwnHotkey(const MSG& msg) {
  return msg.wParam == HotkeyId && registered && LOWORD(msg.lParam) == current.mods &&
         HIWORD(msg.lParam) == current.vk;
}

void On_WM_HOTKEY(const MSG& msg) {
  if (press.phase != Phase::Idle || !IsOwnHotkey(msg)) return;
  press = {Phase::Waiting, current, GetForegroundWindow(), GetTickCount()};
}

// One step of a followed press: the capture once its keys are up, none after ReleaseWaitMs.
void FollowPress(HWND wnd) {
  if (press.phase == Phase::Idle) return;
  if (AnyDown(press.hk)) {
    if (press.phase == Phase::Waiting && GetTickCount() - press.since >= ReleaseWaitMs) press.phase = Phase::GivenUp;
    return;
  }
  DropQueuedHotkeys(wnd);
  if (press.phase == Phase::Waiting) PostCapture(press.target);
  press.phase = Phase::Idle;
}

// Posted messages other than the hotkey's are nobody's business here: a WM_QUIT or a WM_TIMER
// with a callback address from another process is dropped, not dispatched.
void TakeMessages() {
  MSG msg = {};
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
    if (msg.message == WM_HOTKEY) On_WM_HOTKEY(msg);
}

bool ServeChange(HWND wnd, ZanSettings::Hotkey hk) {
  const bool had = registered;
  if (had) UnregisterHotKey(wnd, HotkeyId);
  if (Register(wnd, hk)) {
    before = {current, had, paused};
    current = hk;
    registered = true;
    paused = false;
    return true;
  }
  registered = had && Register(wnd, current);
  return false;
}

bool ServePause(HWND wnd) {
  if (registered) UnregisterHotKey(wnd, HotkeyId);
  registered = false;
  paused = true;
  return true;
}

bool ServeResume(HWND wnd) {
  if (paused) registered = Register(wnd, current);
  paused = false;
  return registered;
}

bool ServeUndo(HWND wnd) {
  if (registered) UnregisterHotKey(wnd, HotkeyId);
  current = before.current;
  paused = before.paused;
  registered = before.registered && Register(wnd, current);
  return true;
}

void Serve(HWND wnd) {
  switch (request.op) {
    case Op::IsRegistered: request.result = registered; break;
    case Op::Pause: request.result = ServePause(wnd); break;
    case Op::Resume: request.result = ServeResume(wnd); break;
    case Op::Change: request.result = ServeChange(wnd, request.hk); break;
    case Op::Undo: request.result = ServeUndo(wnd); break;
  }
  SetEvent(served);
}

// Nothing sends to this window from another thread: such a message, from this process or
// another, is refused. What the window's own thread sends (its creation) takes the default path.
LRESULT CALLBACK WndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (InSendMessageEx(nullptr) != ISMEX_NOSEND || msg == WM_CLOSE) return 0;
  return DefWindowProcA(wnd, msg, wParam, lParam);
}

// Requests, posted messages and the keys of a followed press, until the process ends.
void Run(HWND wnd) {
  if (wnd == nullptr) return;
  current = ZanSettings::Load().hotkey;
  registered = Register(wnd, current);
  for (;;) {
    const DWORD wait = press.phase == Phase::Idle ? INFINITE : ReleasePollMs;
    if (MsgWaitForMultipleObjects(1, &requested, FALSE, wait, QS_ALLINPUT) == WAIT_OBJECT_0) Serve(wnd);
    TakeMessages();
    FollowPress(wnd);
  }
}

constexpr ZanOwners::WindowThread Sender = {ZanGen::HotkeyClass, WndProc, Run};

struct CallLock {
  CallLock() { AcquireSRWLockExclusive(&calls); }
  ~CallLock() { ReleaseSRWLockExclusive(&calls); }
  CallLock(const CallLock&) = delete;
  CallLock& operator=(const CallLock&) = delete;
};

// Hands a request to the thread and waits for its answer; false when the thread is not running.
bool Call(Op op, ZanSettings::Hotkey hk = {}) {
  const CallLock lock;
  if (thread == nullptr) return false;
  request = {op, hk, false};
  SetEvent(requested);
  const HANDLE answers[] = {served, thread};
  const DWORD count = static_cast<DWORD>(std::size(answers));
  return WaitForMultipleObjects(count, answers, FALSE, INFINITE) == WAIT_OBJECT_0 && request.result;
}

}  // namespace

void Start() {
  requested = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  served = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  if (requested != nullptr && served != nullptr) thread = ZanOwners::StartWindowThread(Sender);
}

bool IsRegistered() { return Call(Op::IsRegistered); }

void Pause() { Call(Op::Pause); }

void Resume() { Call(Op::Resume); }

bool Change(ZanSettings::Hotkey hk) { return Call(Op::Change, hk); }

void Undo() { Call(Op::Undo); }

}  // namespace ZanHotkey
