#include "converter/ZanHotkey.h"

#include <windows.h>

#include <atomic>

#include "converter/ZanUi.h"
#include "shell/ZanGen.h"

namespace ZanHotkey {
namespace {

constexpr const wchar_t* ClassName = L"ZantoHotkey";
constexpr int HotkeyId = 1;
constexpr UINT WM_ZanChange = WM_APP + 1;     // wParam: encoded hotkey; result 1 when registered
constexpr UINT WM_ZanIsActive = WM_APP + 2;  // result 1 when the current hotkey is registered
constexpr DWORD ReleasePollMs = 10;
constexpr DWORD ReleaseWaitMs = 1000;
constexpr DWORD ReadyPollMs = 10;
constexpr DWORD ReadyWaitMs = 2000;

std::atomic<HWND> window{nullptr};
std::atomic<bool> failed{false};

// State of the sender thread only.
ZanSettings::Hotkey current = ZanSettings::DefaultHotkey;
bool registered = false;

bool AnyDown(const ZanSettings::Hotkey& hk) {
  const auto down = [](int vk) { return (GetAsyncKeyState(vk) & 0x8000) != 0; };
  return down(static_cast<int>(hk.vk)) || ((hk.mods & MOD_CONTROL) && down(VK_CONTROL)) ||
         ((hk.mods & MOD_ALT) && down(VK_MENU)) || ((hk.mods & MOD_SHIFT) && down(VK_SHIFT));
}

void WaitForRelease(const ZanSettings::Hotkey& hk) {
  for (DWORD waited = 0; waited < ReleaseWaitMs && AnyDown(hk); waited += ReleasePollMs) Sleep(ReleasePollMs);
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

LRESULT On_WM_HOTKEY(HWND wnd) {
  HWND target = GetForegroundWindow();
  WaitForRelease(current);
  DropQueuedHotkeys(wnd);
  HWND program = ProgramWindow();
  if (program != nullptr)
    PostMessageA(program, ZanGen::WM_MyMess, reinterpret_cast<WPARAM>(target), ZanGen::WM_HK_Chg);
  return 0;
}

LRESULT On_ZanChange(HWND wnd, WPARAM wParam) {
  ZanSettings::Hotkey hk = {};
  if (!ZanSettings::Decode(static_cast<DWORD>(wParam), hk)) return 0;
  if (registered) UnregisterHotKey(wnd, HotkeyId);
  if (RegisterHotKey(wnd, HotkeyId, hk.mods, hk.vk)) {
    current = hk;
    registered = true;
    return 1;
  }
  registered = registered && RegisterHotKey(wnd, HotkeyId, current.mods, current.vk);
  return 0;
}

LRESULT CALLBACK WndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_HOTKEY: return On_WM_HOTKEY(wnd);
    case WM_ZanChange: return On_ZanChange(wnd, wParam);
    case WM_ZanIsActive: return registered ? 1 : 0;
    default: return DefWindowProcW(wnd, msg, wParam, lParam);
  }
}

HWND CreateSenderWindow() {
  WNDCLASSEXW wc = {sizeof(wc)};
  wc.lpfnWndProc = WndProc;
  wc.hInstance = ZanUi::instance;
  wc.lpszClassName = ClassName;
  RegisterClassExW(&wc);
  return CreateWindowExW(0, ClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, ZanUi::instance, nullptr);
}

// The thread runs code of this library until the process ends: keep the library loaded.
void PinLibrary() {
  HMODULE self = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                     reinterpret_cast<LPCWSTR>(&PinLibrary), &self);
}

DWORD WINAPI Run(LPVOID) {
  PinLibrary();
  HWND wnd = CreateSenderWindow();
  if (wnd == nullptr) {
    failed = true;
    return 1;
  }
  current = ZanSettings::Load().hotkey;
  registered = RegisterHotKey(wnd, HotkeyId, current.mods, current.vk) != FALSE;
  window = wnd;
  MSG msg = {};
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
  return 0;
}

HWND WaitForWindow() {
  for (DWORD waited = 0; waited < ReadyWaitMs && window == nullptr && !failed; waited += ReadyPollMs)
    Sleep(ReadyPollMs);
  return window;
}

}  // namespace

void Start() {
  HANDLE thread = CreateThread(nullptr, 0, Run, nullptr, 0, nullptr);
  if (thread == nullptr) failed = true;
  else CloseHandle(thread);
}

bool IsRegistered() {
  HWND wnd = WaitForWindow();
  return wnd != nullptr && SendMessageW(wnd, WM_ZanIsActive, 0, 0) == 1;
}

bool Change(ZanSettings::Hotkey hk) {
  HWND wnd = WaitForWindow();
  return wnd != nullptr && SendMessageW(wnd, WM_ZanChange, ZanSettings::Encode(hk), 0) == 1;
}

}  // namespace ZanHotkey
