// The library's entry points: the two exports and DllMain.
#include <windows.h>

#define ZANTO_API
#include "protocol/ZantoLib.h"

#include "converter/ZanCalc.h"
#include "converter/ZanHotkey.h"
#include "converter/ZanOpt.h"
#include "converter/ZanUi.h"

extern "C" void __stdcall ShowCalc(const char* text) { ZanCalc::Show(text); }

extern "C" void __stdcall ShowOptions() { ZanOpt::Show(); }

// Only the module handle and the sender thread: everything else waits until the loader lock
// is released.
extern "C" BOOL WINAPI DllMain(HINSTANCE inst, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    ZanUi::instance = inst;
    ZanHotkey::Start();
  }
  return TRUE;
}
