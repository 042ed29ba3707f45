// Runs captures one after another through hotkey requests to a running Zanty.exe and checks
// every one. Before each request the editor window TITLE (the tests' zan-editor) gets a new
// marked text with an amount, ShowCalc must receive that amount in German notation
// ("Betrag: 1.234,56 DM" -> "1.234,56"), and the clipboard must hold what it held before.
//   zan-captures N TITLE [SEED]
// Reads the test double's log and entry stamps from the files that ZANTO_DOUBLE_LOG and
// ZANTO_DOUBLE_STAMPS name. Prints every wrong capture, the program's resources ten times
// along the run, the spread of the times from posting the request to ShowCalc's entry, and
// the growth of the resources from the end of the warm-up to the end.
// Exit code 1 when a capture was wrong or missing, or a resource grew beyond its bound.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "protocol/ZanGen.h"
#include "tests/harness/ZanHarness.h"

namespace {

constexpr double copyWait = 100;         // the program's one wait, in ms
constexpr double callTimeout = 5000;     // ms for a capture to reach ShowCalc and return
constexpr int shownFailures = 20;        // wrong captures printed; all are counted
constexpr int samples = 10;              // resource readings along the run
constexpr long userBound = 2;            // growth allowed after the warm-up
constexpr long gdiBound = 2;
constexpr long windowBound = 0;
// Private memory allowed beyond what this program grows by from reading the same clipboard
// texts as first reader: Wine keeps about 1 KiB of every CF_TEXT it makes from a copied
// CF_UNICODETEXT in the process that reads it first.
constexpr long long commitBound = 64 * 1024;

// --- the amounts ---

// A linear congruential generator: the same seed gives the same run.
unsigned Next(unsigned& seed) {
  seed = seed * 1103515245u + 12345u;
  return seed >> 8;
}

// 123456 cents -> "1.234,56"; -5 -> "-0,05".
void German(long long cents, char* out) {
  char digits[24];
  long long whole = (cents < 0 ? -cents : cents) / 100;
  int len = std::snprintf(digits, sizeof digits, "%lld", whole);
  if (cents < 0) *out++ = '-';
  for (int i = 0; i < len; ++i) {
    if (i > 0 && (len - i) % 3 == 0) *out++ = '.';
    *out++ = digits[i];
  }
  std::sprintf(out, ",%02lld", (cents < 0 ? -cents : cents) % 100);
}

struct Case {
  char marked[96];
  char expected[32];
};

// 48 random bits.
long long Wide(unsigned& seed) {
  long long high = Next(seed);
  return high << 24 | Next(seed);
}

// Amounts of every size from cents to billions, one in eight negative, in a few sentences.
Case MakeCase(unsigned& seed) {
  static const long long scales[] = {100, 100000, 100000000, 100000000000};
  static const char* const forms[] = {"Betrag: %s DM", "%s EUR", "Summe %s", "Preis: %s ATS."};
  long long cents = 1 + Wide(seed) % scales[Next(seed) % 4];
  if (Next(seed) % 8 == 0) cents = -cents;
  Case c;
  German(cents, c.expected);
  std::snprintf(c.marked, sizeof c.marked, forms[Next(seed) % 4], c.expected);
  return c;
}

// --- the test double's files ---

// A file another process appends lines to, read line by line from where the last read ended.
struct Tail {
  char path[MAX_PATH];
  long offset;
};

bool OpenTail(const char* variable, Tail& tail) {
  tail.offset = 0;
  DWORD len = GetEnvironmentVariableA(variable, tail.path, sizeof tail.path);
  return len > 0 && len < sizeof tail.path;
}

// The next complete line, without its line end; false when none has been written yet.
bool NextLine(Tail& tail, char* line, int size) {
  FILE* file = std::fopen(tail.path, "rb");
  if (file == nullptr) return false;
  bool got = std::fseek(file, tail.offset, SEEK_SET) == 0 && std::fgets(line, size, file) &&
             std::strchr(line, '\n') != nullptr;
  if (got) tail.offset = std::ftell(file);
  std::fclose(file);
  if (got) line[std::strcspn(line, "\r\n")] = 0;
  return got;
}

// Waits for the next ShowCalc to return and copies the text it got; false at the timeout.
bool NextCalc(Tail& log, LONGLONG start, char* text, int size) {
  const char prefix[] = "ShowCalc \"";
  char line[512];
  while (ZanHarness::Millis(ZanHarness::Now() - start) < callTimeout) {
    if (!NextLine(log, line, sizeof line)) {
      Sleep(1);
      continue;
    }
    if (std::strcmp(line, "ShowCalc done") == 0) return true;
    if (std::strncmp(line, prefix, sizeof prefix - 1) == 0) {
      lstrcpynA(text, line + sizeof prefix - 1, size);
      text[std::max<size_t>(std::strlen(text), 1) - 1] = 0;  // the closing quote
    }
  }
  return false;
}

// The performance counter at the next ShowCalc's entry; 0 when there is none.
LONGLONG NextEntry(Tail& stamps) {
  char line[64];
  long long stamp = 0;
  while (NextLine(stamps, line, sizeof line)) {
    if (std::sscanf(line, "ShowCalc %lld", &stamp) == 1) return stamp;
  }
  return 0;
}

// --- the program's resources ---

struct Usage {
  bool gui;  // GetGuiResources counts for the process (Wine does not implement it)
  long gdi, user;
  long windows;
  long long commit;  // private memory: the commit charge
};

struct WindowCount {
  DWORD pid;
  long windows;
};

BOOL CALLBACK CountWindow(HWND wnd, LPARAM param) {
  WindowCount& count = *reinterpret_cast<WindowCount*>(param);
  if (ZanHarness::OwnedBy(wnd, count.pid)) ++count.windows;
  return TRUE;
}

BOOL CALLBACK CountTree(HWND wnd, LPARAM param) {
  CountWindow(wnd, param);
  EnumChildWindows(wnd, CountWindow, param);
  return TRUE;
}

// Top-level, child and message-only windows of process pid.
long Windows(DWORD pid) {
  WindowCount count = {pid, 0};
  EnumWindows(CountTree, reinterpret_cast<LPARAM>(&count));
  for (HWND wnd = nullptr; (wnd = FindWindowExA(HWND_MESSAGE, wnd, nullptr, nullptr));) {
    CountTree(wnd, reinterpret_cast<LPARAM>(&count));
  }
  return count.windows;
}

// The commit charge: the private memory of the process.
long long Commit(HANDLE process) {
  PROCESS_MEMORY_COUNTERS memory = {};
  memory.cb = sizeof memory;
  return GetProcessMemoryInfo(process, &memory, sizeof memory) ? memory.PagefileUsage : 0;
}

Usage Measure(HANDLE process, DWORD pid) {
  Usage usage = {};
  usage.gdi = GetGuiResources(process, GR_GDIOBJECTS);
  usage.user = GetGuiResources(process, GR_USEROBJECTS);
  usage.gui = usage.user != 0;  // the program's window, menu and icon are USER objects
  usage.windows = Windows(pid);
  usage.commit = Commit(process);
  return usage;
}

void PrintUsage(const char* when, int captures, const Usage& usage) {
  std::printf("%s %5d captures: ", when, captures);
  if (usage.gui) {
    std::printf("GDI %ld, USER %ld, ", usage.gdi, usage.user);
  } else {
    std::printf("GDI and USER n/a, ");
  }
  std::printf("windows %ld, commit %lld KiB\n", usage.windows, usage.commit / 1024);
}

bool WithinBound(const char* what, long long before, long long after, long long bound) {
  bool ok = after - before <= bound;
  std::printf("  %-12s %+lld (bound %+lld)%s\n", what, after - before, bound,
              ok ? "" : "  TOO MUCH");
  return ok;
}

// reader: how much this program's own commit charge grew meanwhile.
bool CheckGrowth(const Usage& before, const Usage& after, long long reader) {
  std::printf("growth after the warm-up (this reader's own commit: %+lld KiB):\n", reader / 1024);
  bool ok = WithinBound("windows", before.windows, after.windows, windowBound);
  ok = WithinBound("commit KiB", before.commit / 1024, after.commit / 1024,
                   (reader + commitBound) / 1024) && ok;
  if (!before.gui || !after.gui) {
    std::printf("  GDI, USER    not measurable: GetGuiResources gives no counts here\n");
    return ok;
  }
  ok = WithinBound("GDI objects", before.gdi, after.gdi, gdiBound) && ok;
  return WithinBound("USER objects", before.user, after.user, userBound) && ok;
}

// --- the run ---

double Percentile(const std::vector<double>& sorted, double p) {
  return sorted[static_cast<size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5)];
}

void PrintTimes(std::vector<double> times) {
  if (times.empty()) return;
  std::sort(times.begin(), times.end());
  double median = Percentile(times, 0.5);
  std::printf("request to ShowCalc over %zu captures: min %.1f, median %.1f, p90 %.1f, "
              "p99 %.1f, max %.1f ms\n",
              times.size(), times.front(), median, Percentile(times, 0.9),
              Percentile(times, 0.99), times.back());
  std::printf("overhead (median - %.0f ms wait): %.1f ms\n", copyWait, median - copyWait);
}

// Has the editor copy c's text again and reads it first, as the program read the capture's
// copy: this program's own growth is what the system makes of that.
void Reference(HWND editor) {
  std::string text;
  SendMessageA(GetWindow(editor, GW_CHILD), WM_COPY, 0, 0);
  ZanHarness::ReadClipboard(text);
}

// Marks c's text in the editor, whole.
void Mark(HWND editor, const Case& c) {
  HWND edit = GetWindow(editor, GW_CHILD);
  SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(c.marked));
  SendMessageA(edit, EM_SETSEL, 0, -1);
}

struct Run {
  HWND zz, editor;
  HANDLE process;
  DWORD pid;
  Tail log, stamps;
  std::vector<double> times;
  int wrong;
};

// One capture; false when ShowCalc did not return in time.
bool Capture(Run& run, const Case& c, int index) {
  Mark(run.editor, c);
  std::string before;
  ZanHarness::ReadClipboard(before);
  char got[256] = "(nothing)";
  LONGLONG posted = ZanHarness::Now();
  PostMessageA(run.zz, ZanGen::WM_TrayOrRequest, reinterpret_cast<WPARAM>(run.editor),
               ZanGen::WM_HK_Chg);
  if (!NextCalc(run.log, posted, got, sizeof got)) {
    std::printf("capture %d: no ShowCalc within %.0f ms for [%s]\n", index, callTimeout, c.marked);
    return false;
  }
  LONGLONG entered = NextEntry(run.stamps);
  if (entered != 0) run.times.push_back(ZanHarness::Millis(entered - posted));
  std::string copied;
  ZanHarness::ReadClipboard(copied);
  Reference(run.editor);
  bool right = std::strcmp(got, c.expected) == 0 && copied == before;
  if (!right && ++run.wrong <= shownFailures) {
    std::printf("capture %d: marked [%s] expected [%s] got [%s], clipboard [%s] before [%s]\n", index,
                c.marked, c.expected, got, copied.c_str(), before.c_str());
  }
  return true;
}

bool Open(Run& run, const char* title) {
  run.zz = ZanHarness::Zanty();
  run.editor = FindWindowA(nullptr, title);
  if (run.zz == nullptr || run.editor == nullptr) return false;
  GetWindowThreadProcessId(run.zz, &run.pid);
  run.process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, run.pid);
  return run.process != nullptr && OpenTail("ZANTO_DOUBLE_LOG", run.log) &&
         OpenTail("ZANTO_DOUBLE_STAMPS", run.stamps);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  int count = std::atoi(argv[1]);
  unsigned seed = argc > 3 ? std::strtoul(argv[3], nullptr, 10) : 19990101u;
  Run run = {};
  if (count < samples || !Open(run, argv[2])) {
    std::printf("no program, no editor [%s] or no log\n", argv[2]);
    return 2;
  }
  run.times.reserve(count);
  int warmup = count / samples;
  Usage before = {};
  long long reader = 0;
  bool complete = true;
  int done = 0;
  while (done < count && complete) {
    complete = Capture(run, MakeCase(seed), ++done);
    if (done % warmup != 0) continue;
    Usage usage = Measure(run.process, run.pid);
    PrintUsage(done == warmup ? "warm-up" : "after  ", done, usage);
    if (done == warmup) {
      before = usage;
      reader = Commit(GetCurrentProcess());
    }
  }
  reader = Commit(GetCurrentProcess()) - reader;
  Usage after = Measure(run.process, run.pid);
  std::printf("%d captures, %d wrong\n", done, run.wrong);
  PrintTimes(run.times);
  bool bounded = CheckGrowth(before, after, reader);
  return complete && run.wrong == 0 && bounded ? 0 : 1;
}
