// Test tool: what another program of the same user can try on Zanto's hotkey and settings.
//   zan-tamper messages   to every message-only window of the running Zanty.exe: sends and posts
//                         WM_USER..WM_USER+63 and WM_APP..WM_APP+63, wParam and lParam the
//                         registry form of Ctrl+C (0x243); prints "N windows"
//   zan-tamper end        to the same windows: sends WM_CLOSE, posts WM_QUIT; prints "N windows"
//   zan-tamper readonly   HKCU\Software\Zanto (created when missing) may be read, not written
//   zan-tamper writable   the key may be written again
// Exit code 0 when it did so, 1 when there was no such window or the key could not be changed.
#include <windows.h>
#include <aclapi.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "tests/harness/ZanHarness.h"

namespace {

constexpr const wchar_t* KeyPath = L"Software\\Zanto";
constexpr WPARAM CtrlC = 0x243;
constexpr UINT Span = 64;
constexpr UINT SendWaitMs = 500;

std::vector<HWND> MessageOnlyWindows(DWORD pid) {
  std::vector<HWND> found;
  for (HWND w = FindWindowExW(HWND_MESSAGE, nullptr, nullptr, nullptr); w != nullptr;
       w = FindWindowExW(HWND_MESSAGE, w, nullptr, nullptr))
    if (ZanHarness::OwnedBy(w, pid)) found.push_back(w);
  return found;
}

void SendAndPost(HWND w, UINT msg, WPARAM wParam, LPARAM lParam) {
  DWORD_PTR result = 0;
  SendMessageTimeoutW(w, msg, wParam, lParam, SMTO_ABORTIFHUNG, SendWaitMs, &result);
  PostMessageW(w, msg, wParam, lParam);
}

void ChangeCodes(HWND w) {
  for (UINT base : {static_cast<UINT>(WM_USER), static_cast<UINT>(WM_APP)})
    for (UINT k = 0; k < Span; ++k) SendAndPost(w, base + k, CtrlC, CtrlC);
}

void EndRequests(HWND w) {
  DWORD_PTR result = 0;
  SendMessageTimeoutW(w, WM_CLOSE, 0, 0, SMTO_ABORTIFHUNG, SendWaitMs, &result);
  PostMessageW(w, WM_QUIT, 0, 0);
}

int ToEveryWindow(void (*what)(HWND)) {
  HWND zanty = ZanHarness::Zanty();
  DWORD pid = 0;
  if (zanty == nullptr || GetWindowThreadProcessId(zanty, &pid) == 0) return 1;
  const std::vector<HWND> windows = MessageOnlyWindows(pid);
  for (HWND w : windows) what(w);
  std::printf("%u windows\n", static_cast<unsigned>(windows.size()));
  return windows.empty() ? 1 : 0;
}

// Everyone may do `rights` to the key, nothing else.
int Allow(DWORD rights) {
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, KeyPath, 0, nullptr, 0, WRITE_DAC, nullptr, &key, nullptr) != ERROR_SUCCESS)
    return 1;
  SID_IDENTIFIER_AUTHORITY world = SECURITY_WORLD_SID_AUTHORITY;
  PSID everyone = nullptr;
  AllocateAndInitializeSid(&world, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0, &everyone);
  EXPLICIT_ACCESSW access = {};
  access.grfAccessPermissions = rights;
  access.grfAccessMode = SET_ACCESS;
  access.grfInheritance = NO_INHERITANCE;
  access.Trustee.TrusteeForm = TRUSTEE_IS_SID;
  access.Trustee.ptstrName = static_cast<LPWSTR>(everyone);
  PACL acl = nullptr;
  const bool ok = SetEntriesInAclW(1, &access, nullptr, &acl) == ERROR_SUCCESS &&
                  SetSecurityInfo(key, SE_REGISTRY_KEY, DACL_SECURITY_INFORMATION, nullptr, nullptr, acl, nullptr) ==
                      ERROR_SUCCESS;
  LocalFree(acl);
  FreeSid(everyone);
  RegCloseKey(key);
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "messages") == 0) return ToEveryWindow(ChangeCodes);
  if (argc == 2 && std::strcmp(argv[1], "end") == 0) return ToEveryWindow(EndRequests);
  // Reading, and what the key's cleanup needs: changing these rights and deleting it.
  if (argc == 2 && std::strcmp(argv[1], "readonly") == 0) return Allow(KEY_READ | WRITE_DAC | DELETE);
  if (argc == 2 && std::strcmp(argv[1], "writable") == 0) return Allow(KEY_ALL_ACCESS);
  std::fprintf(stderr, "zan-tamper messages|end|readonly|writable\n");
  return 2;
}
