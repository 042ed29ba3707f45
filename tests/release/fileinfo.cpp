// Reads back what Windows itself takes from a shipped file's resources.
//   zan-fileinfo manifest FILE  what the activation context built from FILE's manifest holds:
//                               dpiAware=..., dpiAwareness=..., runLevel=asInvoker, uiAccess=0,
//                               one supportedOS={GUID} line per entry and one assembly=IDENTITY
//                               line per dependency
//   zan-fileinfo version FILE   the version resource: FileVersion#=1.0.0.0, ProductVersion#=...,
//                               Translation=0407 04b0, then NAME=VALUE for each string of it
// Output in UTF-8. Exit code 1 when FILE has no such resource, 2 on bad usage.
#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Builds the whole NAME=VALUE line in UTF-16 first, so that one conversion gives the UTF-8 bytes
// for stdout.
void Print(const wchar_t* name, const std::wstring& value) {
  std::wstring line = std::wstring(name) + L"=" + value + L"\n";
  char utf8[2048] = {};
  // The length -1 makes n count the closing zero too, hence n - 1 bytes go out. A line too long
  // for the buffer gives 0 and prints nothing.
  int n = WideCharToMultiByte(CP_UTF8, 0, line.c_str(), -1, utf8, sizeof utf8, nullptr, nullptr);
  if (n > 1) std::fwrite(utf8, 1, n - 1, stdout);
}

std::wstring Widen(const char* text) {
  wchar_t wide[MAX_PATH] = {};
  // The arguments of main come in the ANSI code page, while the resource calls below take wide
  // paths.
  MultiByteToWideChar(CP_ACP, 0, text, -1, wide, MAX_PATH);
  return wide;
}

void PrintSetting(HANDLE ctx, const wchar_t* ns, const wchar_t* name) {
  wchar_t value[256] = {};
  SIZE_T written = 0;
  // A setting the manifest does not name makes the query fail, and its line is left out; the exit
  // code stays 0.
  if (QueryActCtxSettingsW(0, ctx, ns, name, value, 256, &written)) Print(name, value);
}

void PrintRunLevel(HANDLE ctx) {
  ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION info = {};
  if (!QueryActCtxW(0, ctx, nullptr, RunlevelInformationInActivationContext, &info, sizeof info, nullptr)) return;
  const wchar_t* levels[] = {L"unspecified", L"asInvoker", L"highestAvailable", L"requireAdministrator"};
  // RunLevel indexes the table directly: 1 gives "asInvoker". A value past the table prints "?".
  Print(L"runLevel", info.RunLevel < 4 ? levels[info.RunLevel] : L"?");
  Print(L"uiAccess", std::to_wstring(info.UiAccess));
}

// Windows 10 1903 and later (and Wine) add MaxVersionTested to each element; older systems fill
// the shorter form of the SDK's header. The size written tells which one came back.
struct ElementWithMaxVersion {
  GUID Id;
  ACTCTX_COMPATIBILITY_ELEMENT_TYPE Type;
  ULONGLONG MaxVersionTested;
};
struct CompatibilityWithMaxVersion {
  DWORD ElementCount;
  ElementWithMaxVersion Elements[32];
};

void PrintGuid(const GUID& id) {
  wchar_t guid[64] = {};
  StringFromGUID2(id, guid, 64);
  Print(L"supportedOS", guid);
}

void PrintSupportedOs(HANDLE ctx) {
  CompatibilityWithMaxVersion info = {};
  SIZE_T written = 0;
  // written must be kept, as the layout check below depends on it.
  if (!QueryActCtxW(0, ctx, nullptr, CompatibilityInformationInActivationContext, &info, sizeof info, &written)) {
    return;
  }
  // Both layouts begin with ElementCount, so it can be read before the layout is known. The cap
  // keeps the loops inside Elements.
  const DWORD count = std::min<DWORD>(info.ElementCount, 32);
  // The 64-bit member aligns the longer form to 8 bytes: three entries take 8 + 3 * 32 = 104
  // bytes, against 4 + 3 * 20 = 64 in the shorter form.
  if (written == offsetof(CompatibilityWithMaxVersion, Elements) + count * sizeof(ElementWithMaxVersion)) {
    for (DWORD i = 0; i < count; ++i) {
      if (info.Elements[i].Type == ACTCTX_COMPATIBILITY_ELEMENT_TYPE_OS) PrintGuid(info.Elements[i].Id);
    }
    return;
  }
  // The same bytes read with the shorter stride; with the longer one every entry after the first
  // would be misplaced.
  const auto* shorter = reinterpret_cast<const ACTIVATION_CONTEXT_COMPATIBILITY_INFORMATION*>(&info);
  for (DWORD i = 0; i < count; ++i) {
    if (shorter->Elements[i].Type == ACTCTX_COMPATIBILITY_ELEMENT_TYPE_OS) PrintGuid(shorter->Elements[i].Id);
  }
}

// Index 1 is the file's own assembly; the dependencies follow.
void PrintAssemblies(HANDLE ctx) {
  for (DWORD index = 2;; ++index) {
    SIZE_T size = 0;
    // Called without a buffer, this only reports the size needed. Size stays 0 once index is past
    // the last assembly, which ends the loop.
    QueryActCtxW(0, ctx, &index, AssemblyDetailedInformationInActivationContext, nullptr, 0, &size);
    if (size == 0) return;
    std::vector<char> buf(size);
    auto* info = reinterpret_cast<ACTIVATION_CONTEXT_ASSEMBLY_DETAILED_INFORMATION*>(buf.data());
    if (!QueryActCtxW(0, ctx, &index, AssemblyDetailedInformationInActivationContext, info, size, nullptr)) return;
    // The identity string is reached through a pointer in info, so buf has to outlive this call.
    Print(L"assembly", info->lpAssemblyEncodedAssemblyIdentity);
  }
}

int Manifest(const char* file) {
  std::wstring path = Widen(file);
  ACTCTXW act = {sizeof act};
  // Without this flag lpResourceName would be ignored.
  act.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
  act.lpSource = path.c_str();
  act.lpResourceName = MAKEINTRESOURCEW(1);  // the manifest CreateProcess reads
  HANDLE ctx = CreateActCtxW(&act);
  // Failure is INVALID_HANDLE_VALUE, not null. A file without that manifest resource ends here.
  if (ctx == INVALID_HANDLE_VALUE) return 1;
  PrintSetting(ctx, L"http://schemas.microsoft.com/SMI/2005/WindowsSettings", L"dpiAware");
  PrintSetting(ctx, L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", L"dpiAwareness");
  PrintRunLevel(ctx);
  PrintSupportedOs(ctx);
  PrintAssemblies(ctx);
  ReleaseActCtx(ctx);
  return 0;
}

int Version(const char* file) {
  std::wstring path = Widen(file);
  DWORD ignored = 0;
  DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
  std::vector<char> data(size);
  // Size 0 means no version resource, and testing it first skips the read.
  if (size == 0 || !GetFileVersionInfoW(path.c_str(), 0, size, data.data())) return 1;
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT len = 0;
  // The root block holds the fixed numbers. VerQueryValueW returns pointers into data, so data
  // must live until the last Print.
  if (!VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &len)) return 1;
  auto dotted = [](DWORD ms, DWORD ls) {
    return std::to_wstring(HIWORD(ms)) + L"." + std::to_wstring(LOWORD(ms)) + L"." +
           std::to_wstring(HIWORD(ls)) + L"." + std::to_wstring(LOWORD(ls));
  };
  Print(L"FileVersion#", dotted(fixed->dwFileVersionMS, fixed->dwFileVersionLS));
  Print(L"ProductVersion#", dotted(fixed->dwProductVersionMS, fixed->dwProductVersionLS));
  WORD* lang = nullptr;
  // Each translation is a language and a code page, two WORDs; just the first pair is used.
  if (!VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&lang), &len) ||
      len < 2 * sizeof(WORD)) {
    return 1;
  }
  wchar_t block[32] = {};
  // Words 0x0407 and 0x04b0 become "040704b0", the name of the string table looked up below.
  swprintf(block, 32, L"%04x%04x", lang[0], lang[1]);
  Print(L"Translation", std::wstring(block, 4) + L" " + std::wstring(block + 4));
  const wchar_t* names[] = {L"CompanyName", L"FileDescription", L"FileVersion", L"InternalName",
                            L"LegalCopyright", L"OriginalFilename", L"ProductName", L"ProductVersion"};
  for (const wchar_t* name : names) {
    std::wstring key = std::wstring(L"\\StringFileInfo\\") + block + L"\\" + name;
    wchar_t* value = nullptr;
    // A string missing from the table is skipped and does not change the exit code.
    if (VerQueryValueW(data.data(), key.c_str(), reinterpret_cast<void**>(&value), &len) && len > 0) {
      Print(name, value);
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  if (std::strcmp(argv[1], "manifest") == 0) return Manifest(argv[2]);
  if (std::strcmp(argv[1], "version") == 0) return Version(argv[2]);
  return 2;
}
