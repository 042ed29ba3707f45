// A library that starts a window thread while it is loaded, as Zanto.dll starts its hotkey
// thread: the test unloads it at once and looks whether it stays.
#include <windows.h>

#include "win/ZanOwners.h"

namespace {

// Holds the thread in the library's code until the process ends.
void Wait(HWND) {
  for (;;) Sleep(INFINITE);
}

constexpr ZanOwners::WindowThread Waiting = {"ZanOwnersDllWindow", DefWindowProcA, Wait};

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    if (HANDLE thread = ZanOwners::StartWindowThread(Waiting)) CloseHandle(thread);
  }
  return TRUE;
}
