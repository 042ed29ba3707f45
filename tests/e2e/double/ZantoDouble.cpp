// Test double of the converter library: logs every call and, on request, runs a message loop
// inside the call as a modal dialog would.
//   ZANTO_DOUBLE_LOG      file that gets one line per call and one when the call returns:
//                           ShowCalc "1.234,56"    ShowCalc done    ShowOptions    ShowOptions done
//   ZANTO_DOUBLE_LOOP_MS  milliseconds of message loop inside each call (none when unset)
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#define ZANTO_API
#include "shell/ZantoLib.h"

namespace {

void Log(const char* call, const char* text) {
  char path[MAX_PATH];
  DWORD len = GetEnvironmentVariableA("ZANTO_DOUBLE_LOG", path, sizeof path);
  if (len == 0 || len >= sizeof path) return;
  FILE* log = std::fopen(path, "ab");
  if (log == nullptr) return;
  if (text != nullptr) {
    std::fprintf(log, "%s \"%s\"\n", call, text);
  } else {
    std::fprintf(log, "%s\n", call);
  }
  std::fclose(log);
}

DWORD LoopTime() {
  char value[16];
  DWORD len = GetEnvironmentVariableA("ZANTO_DOUBLE_LOOP_MS", value, sizeof value);
  if (len == 0 || len >= sizeof value) return 0;
  return std::strtoul(value, nullptr, 10);
}

// Dispatches the caller's messages for LoopTime() ms; a WM_QUIT is put back for the caller.
void ModalLoop() {
  DWORD start = GetTickCount();
  DWORD time = LoopTime();
  for (DWORD spent = 0; spent < time; spent = GetTickCount() - start) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, time - spent, QS_ALLINPUT);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(msg.wParam));
        return;
      }
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
}

}  // namespace

extern "C" void __stdcall ShowCalc(const char* text) {
  Log("ShowCalc", text);
  ModalLoop();
  Log("ShowCalc done", nullptr);
}

extern "C" void __stdcall ShowOptions() {
  Log("ShowOptions", nullptr);
  ModalLoop();
  Log("ShowOptions done", nullptr);
}
