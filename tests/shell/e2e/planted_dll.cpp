// Stands in for a Zanto.dll planted in the current directory: as soon as any program loads it,
// it leaves a file "planted.txt" in the current directory, so that a test sees whether it was
// ever loaded. It exports what the real library exports, so a program that takes it runs on.
#include <windows.h>

#define ZANTO_API
#include "protocol/ZantoLib.h"

extern "C" void __stdcall ShowCalc(const char*) {}

extern "C" void __stdcall ShowMarked(const char*, const wchar_t*, unsigned, unsigned) {}

extern "C" int __stdcall RestoresClipboard() { return 0; }

extern "C" void __stdcall ShowOptions() {}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
  if (reason != DLL_PROCESS_ATTACH) return TRUE;
  HANDLE mark = CreateFileA("planted.txt", FILE_APPEND_DATA, FILE_SHARE_READ, nullptr,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (mark == INVALID_HANDLE_VALUE) return TRUE;
  DWORD written;
  WriteFile(mark, "Zanto.dll loaded\n", 17, &written, nullptr);
  CloseHandle(mark);
  return TRUE;
}
