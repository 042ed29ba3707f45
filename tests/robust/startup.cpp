// Start-up time of tray programs: from the process's creation to its icon in the notification
// area, taken in turns, after one unmeasured start of each.
//   zan-startup RUNS PROGRAM...   prints every time, then per program the median, and the
//                                 ratio of each program's median to the last one's
// Each program is started in its own folder and ended by WM_CLOSE to the window that owns its
// icon. Exit code 1 when a program shows no icon or does not end.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "tests/harness/ZanHarness.h"

namespace {

constexpr DWORD iconTimeout = 20000;
constexpr DWORD endTimeout = 10000;

struct Search {
  DWORD pid;
  HWND found;
};

BOOL CALLBACK FindIconOwner(HWND wnd, LPARAM param) {
  Search& search = *reinterpret_cast<Search*>(param);
  if (!ZanHarness::OwnedBy(wnd, search.pid) || !ZanHarness::IconShown(wnd)) return TRUE;
  search.found = wnd;
  return FALSE;
}

// The top-level window of process pid whose icon is shown, polled every millisecond.
HWND WaitForIcon(DWORD pid, LONGLONG start) {
  for (;;) {
    Search search = {pid, nullptr};
    EnumWindows(FindIconOwner, reinterpret_cast<LPARAM>(&search));
    if (search.found != nullptr) return search.found;
    if (ZanHarness::Millis(ZanHarness::Now() - start) > iconTimeout) return nullptr;
    Sleep(1);
  }
}

// Copies the folder of path, without its final backslash, into folder.
void FolderOf(const char* path, char (&folder)[MAX_PATH]) {
  lstrcpynA(folder, path, MAX_PATH);
  char* slash = std::strrchr(folder, '\\');
  if (slash != nullptr) *slash = 0;
}

// Milliseconds from process creation to the icon; negative when the run failed.
double StartOnce(const char* path) {
  char folder[MAX_PATH];
  FolderOf(path, folder);
  char command[MAX_PATH + 2];
  std::snprintf(command, sizeof command, "\"%s\"", path);
  STARTUPINFOA info = {};
  info.cb = sizeof info;
  PROCESS_INFORMATION process = {};
  LONGLONG start = ZanHarness::Now();
  if (!CreateProcessA(path, command, nullptr, nullptr, FALSE, 0, nullptr, folder, &info,
                      &process)) {
    return -1;
  }
  HWND owner = WaitForIcon(process.dwProcessId, start);
  double ms = ZanHarness::Millis(ZanHarness::Now() - start);
  if (owner != nullptr) PostMessageA(owner, WM_CLOSE, 0, 0);
  bool ended = WaitForSingleObject(process.hProcess, endTimeout) == WAIT_OBJECT_0;
  if (!ended) TerminateProcess(process.hProcess, 1);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return owner != nullptr && ended ? ms : -1;
}

double Median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  size_t n = times.size();
  return n % 2 == 1 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
}

const char* FileName(const char* path) {
  const char* slash = std::strrchr(path, '\\');
  return slash != nullptr ? slash + 1 : path;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  int runs = std::atoi(argv[1]);
  int programs = argc - 2;
  std::vector<std::vector<double>> times(programs);
  for (int run = 0; run <= runs; ++run) {
    for (int p = 0; p < programs; ++p) {
      double ms = StartOnce(argv[2 + p]);
      if (ms < 0) {
        std::printf("%s: no icon, or it did not end\n", argv[2 + p]);
        return 1;
      }
      if (run == 0) continue;  // the first start of each fills the caches
      std::printf("%s %.1f ms\n", FileName(argv[2 + p]), ms);
      times[p].push_back(ms);
    }
  }
  double yardstick = Median(times[programs - 1]);
  for (int p = 0; p < programs; ++p) {
    double median = Median(times[p]);
    std::printf("%s: median %.1f ms over %d starts, %.2fx the last program's\n",
                FileName(argv[2 + p]), median, runs, median / yardstick);
  }
  return 0;
}
