// Prints what a shortcut (.lnk) opens, as the shell reads it: its target path on the first
// line, its arguments on the second. Exit code 0 when the shortcut could be read, 1 when not,
// 2 for bad usage.
//   zan_link.exe SHORTCUT
#include <windows.h>
#include <shlobj.h>

#include <cwchar>

namespace {

void Print(const wchar_t* text) {
  char utf8[3 * MAX_PATH + 2] = {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8 - 1, nullptr, nullptr);
  DWORD written = 0;
  if (n > 1) WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), utf8, n - 1, &written, nullptr);
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), "\n", 1, &written, nullptr);
}

bool PrintLink(IShellLinkW* link, const wchar_t* file) {
  IPersistFile* persist = nullptr;
  if (FAILED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persist)))) return false;
  const bool loaded = SUCCEEDED(persist->Load(file, STGM_READ));
  persist->Release();
  wchar_t path[MAX_PATH] = {};
  wchar_t args[MAX_PATH] = {};
  if (!loaded || FAILED(link->GetPath(path, MAX_PATH, nullptr, SLGP_RAWPATH)) ||
      FAILED(link->GetArguments(args, MAX_PATH))) {
    return false;
  }
  Print(path);
  Print(args);
  return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) return 2;
  if (FAILED(CoInitialize(nullptr))) return 1;
  IShellLinkW* link = nullptr;
  bool ok = SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                       reinterpret_cast<void**>(&link)));
  ok = ok && PrintLink(link, argv[1]);
  if (link != nullptr) link->Release();
  CoUninitialize();
  return ok ? 0 : 1;
}
