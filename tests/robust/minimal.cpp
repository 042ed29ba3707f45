// The least a tray program does, as the yardstick for Zanty.exe's start-up: one hidden window
// and one icon in the notification area, removed again when the window is destroyed.
#include <windows.h>
#include <shellapi.h>

namespace {

constexpr UINT iconMessage = WM_APP;

NOTIFYICONDATAA icon;

LRESULT CALLBACK MinimalProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_DESTROY) {
    Shell_NotifyIconA(NIM_DELETE, &icon);
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcA(wnd, msg, wParam, lParam);
}

HWND OpenWindow(HINSTANCE instance) {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = MinimalProc;
  wc.hInstance = instance;
  wc.lpszClassName = "ZanMinimal";
  RegisterClassA(&wc);
  return CreateWindowExA(0, wc.lpszClassName, wc.lpszClassName, WS_OVERLAPPEDWINDOW,
                         CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr,
                         nullptr, instance, nullptr);
}

void AddIcon(HWND wnd) {
  icon = {};
  icon.cbSize = NOTIFYICONDATAA_V1_SIZE;
  icon.hWnd = wnd;
  icon.uFlags = NIF_MESSAGE | NIF_ICON;
  icon.uCallbackMessage = iconMessage;
  icon.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
  Shell_NotifyIconA(NIM_ADD, &icon);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  HWND wnd = OpenWindow(instance);
  if (wnd == nullptr) return 1;
  AddIcon(wnd);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return 0;
}
