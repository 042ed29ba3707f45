// Test host of the converter library: loads Zanto.dll from beside itself, takes ShowCalc and
// ShowOptions by their undecorated names, and owns a hidden window of class "ZZ" that logs the hotkey requests it receives.
//   zan_host LOG COMMAND...  runs the commands one after another, then ends:
//     calc TEXT   the converter dialog for TEXT, until it closes
//     options     the settings dialog, until it closes
//     listen      handles requests until the quit request
// Each WM_MyMess request appends "request LPARAM WPARAM" (hex) to LOG, also while a dialog is
// open; as in the tray program, the settings request (WM_Opt) opens the settings dialog and
// the quit request (WM_Quit) ends the listening.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "shell/ZanGen.h"

namespace {

using ShowCalcFn = void(__stdcall*)(const char*);
using ShowOptionsFn = void(__stdcall*)();

const char* logPath = nullptr;
ShowOptionsFn showOptions = nullptr;

void LogRequest(WPARAM wParam, LPARAM lParam) {
  FILE* f = std::fopen(logPath, "a");
  if (f == nullptr) return;
  std::fprintf(f, "request %lx %lx\n", static_cast<unsigned long>(lParam), static_cast<unsigned long>(wParam));
  std::fclose(f);
}

LRESULT On_MyMess(WPARAM wParam, LPARAM lParam) {
  LogRequest(wParam, lParam);
  if (lParam == ZanGen::WM_Opt) showOptions();
  if (lParam == ZanGen::WM_Quit) PostQuitMessage(0);
  return 0;
}

LRESULT CALLBACK WndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case ZanGen::WM_MyMess: return On_MyMess(wParam, lParam);
    default: return DefWindowProcA(wnd, msg, wParam, lParam);
  }
}

HWND CreateProgramWindow() {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = WndProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "ZZ";
  RegisterClassA(&wc);
  return CreateWindowExA(0, "ZZ", "ZZ", WS_OVERLAPPEDWINDOW, 0, 0, 0, 0, nullptr, nullptr, wc.hInstance, nullptr);
}

void Listen() {
  MSG msg = {};
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  logPath = argv[1];
  if (CreateProgramWindow() == nullptr) return 3;
  HMODULE lib = LoadLibraryA("Zanto.dll");
  auto showCalc = reinterpret_cast<ShowCalcFn>(reinterpret_cast<void*>(GetProcAddress(lib, "ShowCalc")));
  showOptions = reinterpret_cast<ShowOptionsFn>(reinterpret_cast<void*>(GetProcAddress(lib, "ShowOptions")));
  if (showCalc == nullptr || showOptions == nullptr) return 4;
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "calc") == 0 && i + 1 < argc) showCalc(argv[++i]);
    else if (std::strcmp(argv[i], "options") == 0) showOptions();
    else if (std::strcmp(argv[i], "listen") == 0) Listen();
    else return 2;
  }
  return 0;
}
