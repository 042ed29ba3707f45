// Test double of the converter library: logs every call and, on request, runs a message loop
// inside the call as a modal dialog would.
//   ZANTO_DOUBLE_LOG      file that gets one line per call and one when the call returns:
//                           ShowCalc "1.234,56"    ShowCalc done    ShowOptions    ShowOptions done
//                         ShowMarked logs as ShowCalc does, with its amount
//   ZANTO_DOUBLE_MARKED   file that gets a line per ShowMarked call with what it was given beyond
//                         the amount: its flags in decimal and the marked text in UTF-8, a 0
//                         character as \0, CR and LF as \r and \n:  0 "Betrag: 1.234,56 DM"
//   ZANTO_DOUBLE_RESTORE  "0": RestoresClipboard answers 0 (the setting turned off); else 1
//   ZANTO_DOUBLE_LOOP_MS  milliseconds of message loop inside each call (none when unset)
//   ZANTO_DOUBLE_BLOCK_MS milliseconds each call sleeps without dispatching any message, as a
//                           library that hangs would (none when unset)
//   ZANTO_DOUBLE_STAMPS   file that gets one line per call with the performance counter at its
//                           entry, for timing from another process:  ShowCalc 1234567890
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#define ZANTO_API
#include "protocol/ZantoLib.h"

namespace {

// The file named by the variable, opened for appending; null when unset or not writable.
FILE* OpenNamed(const char* variable) {
  char path[MAX_PATH];
  DWORD len = GetEnvironmentVariableA(variable, path, sizeof path);
  if (len == 0 || len >= sizeof path) return nullptr;
  return std::fopen(path, "ab");
}

void Log(const char* call, const char* text) {
  FILE* log = OpenNamed("ZANTO_DOUBLE_LOG");
  if (log == nullptr) return;
  if (text != nullptr) {
    std::fprintf(log, "%s \"%s\"\n", call, text);
  } else {
    std::fprintf(log, "%s\n", call);
  }
  std::fclose(log);
}

void Stamp(const char* call) {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  FILE* stamps = OpenNamed("ZANTO_DOUBLE_STAMPS");
  if (stamps == nullptr) return;
  std::fprintf(stamps, "%s %lld\n", call, static_cast<long long>(now.QuadPart));
  std::fclose(stamps);
}

// Milliseconds from the variable; 0 when unset.
DWORD Milliseconds(const char* variable) {
  char value[16];
  DWORD len = GetEnvironmentVariableA(variable, value, sizeof value);
  if (len == 0 || len >= sizeof value) return 0;
  return std::strtoul(value, nullptr, 10);
}

// Dispatches the caller's messages for ZANTO_DOUBLE_LOOP_MS ms; a WM_QUIT is put back for the
// caller.
void ModalLoop() {
  DWORD start = GetTickCount();
  DWORD time = Milliseconds("ZANTO_DOUBLE_LOOP_MS");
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

// What each call does between its two log lines.
void Run() {
  Sleep(Milliseconds("ZANTO_DOUBLE_BLOCK_MS"));
  ModalLoop();
}

// The marked text in UTF-8 on one line: a 0 character as "\0", CR and LF as "\r" and "\n".
std::string Utf8(const wchar_t* text, unsigned len) {
  std::string out;
  for (unsigned i = 0; i < len; ++i) {
    char bytes[8];
    const int n = WideCharToMultiByte(CP_UTF8, 0, text + i, 1, bytes, sizeof bytes, nullptr, nullptr);
    switch (text[i]) {
      case 0: out += "\\0"; break;
      case L'\r': out += "\\r"; break;
      case L'\n': out += "\\n"; break;
      default: out += std::string(bytes, n > 0 ? n : 0);
    }
  }
  return out;
}

}  // namespace

extern "C" void __stdcall ShowMarked(const char* amount, const wchar_t* text, unsigned len, unsigned flags) {
  if (FILE* marked = OpenNamed("ZANTO_DOUBLE_MARKED")) {
    std::fprintf(marked, "%u \"%s\"\n", flags, Utf8(text, text != nullptr ? len : 0).c_str());
    std::fclose(marked);
  }
  ShowCalc(amount);
}

extern "C" int __stdcall RestoresClipboard() {
  char value[4];
  const DWORD len = GetEnvironmentVariableA("ZANTO_DOUBLE_RESTORE", value, sizeof value);
  return len == 1 && value[0] == '0' ? 0 : 1;
}

extern "C" void __stdcall ShowCalc(const char* text) {
  Stamp("ShowCalc");
  Log("ShowCalc", text);
  Run();
  Log("ShowCalc done", nullptr);
}

extern "C" void __stdcall ShowOptions() {
  Stamp("ShowOptions");
  Log("ShowOptions", nullptr);
  Run();
  Log("ShowOptions done", nullptr);
}
