#include "win/ZanOwners.h"

namespace ZanOwners {
namespace {

// The module that holds code at address, pinned when pin is set: it stays loaded until the
// process ends, whatever FreeLibrary is called.
HMODULE ModuleOf(const void* address, bool pin) {
  const DWORD flags = GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                      (pin ? GET_MODULE_HANDLE_EX_FLAG_PIN : GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT);
  HMODULE module = nullptr;
  GetModuleHandleExA(flags, static_cast<LPCSTR>(address), &module);
  return module;
}

const void* LoopAddress(const WindowThread& thread) { return reinterpret_cast<const void*>(thread.loop); }

DWORD WINAPI Run(LPVOID param) {
  const WindowThread& thread = *static_cast<const WindowThread*>(param);
  WNDCLASSEXA wc = {sizeof(wc)};
  wc.lpfnWndProc = thread.proc;
  wc.hInstance = ModuleOf(LoopAddress(thread), false);
  wc.lpszClassName = thread.className;
  RegisterClassExA(&wc);  // a failure shows in CreateWindowExA
  thread.loop(CreateWindowExA(0, thread.className, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr));
  return 0;
}

}  // namespace

HANDLE StartWindowThread(const WindowThread& thread) {
  ModuleOf(LoopAddress(thread), true);
  return CreateThread(nullptr, 0, Run, const_cast<WindowThread*>(&thread), 0, nullptr);
}

}  // namespace ZanOwners
