#include "converter/ZanUi.h"

#include <commctrl.h>

#include <iterator>

#include "converter/ZantoRes.h"
#include "currency/ZanKurs.h"
#include "protocol/ZanGen.h"

namespace ZanUi {

HINSTANCE instance = nullptr;

namespace {

constexpr const wchar_t* LabelSeparator = L" – ";
constexpr int KeyDownBit = 0x8000;  // GetAsyncKeyState: the key is down now
constexpr UINT AnswerMs = 100;      // a foreground window that takes longer counts as hanging

bool CopyLabel(int index, bool name, wchar_t* out, int cap) {
  out[0] = L'\0';
  if (index < 0 || index >= ZanKurs::GetDevAnz()) return false;
  const wchar_t* text = Wide((name ? ZanKurs::Name(index) : ZanKurs::Code(index)).data());
  if (lstrlenW(text) >= cap) return false;
  lstrcpyW(out, text);
  return true;
}

// "DM – Deutsche Mark": put together at the first show, kept for every list of every show.
const wchar_t* CurrencyLabel(int index) {
  static wchar_t labels[ZanKurs::DevAnz][LabelLen] = {};
  wchar_t* label = labels[index];
  if (label[0] != L'\0') return label;
  wchar_t name[LabelLen] = {};
  CurrencyCode(index, label, LabelLen);
  CurrencyName(index, name, LabelLen);
  lstrcatW(label, LabelSeparator);
  lstrcatW(label, name);
  return label;
}

// A function of user32 that older systems lack; null there.
template <typename Fn>
Fn User32Function(const char* name) {
  FARPROC fn = GetProcAddress(GetModuleHandleW(L"user32.dll"), name);
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(fn));
}

struct IconKind {
  WPARAM which;
  int metric;
};
constexpr IconKind IconKinds[] = {{ICON_BIG, SM_CXICON}, {ICON_SMALL, SM_CXSMICON}};

// The icons loaded for a DPI, IconKinds' order; kept until the process ends. A few DPIs: one a
// monitor, and one more for a change of the system's DPI.
struct IconSet {
  UINT dpi;
  HICON icon[std::size(IconKinds)];
};
constexpr int KeptDpis = 4;
IconSet kept[KeptDpis] = {};
int keptCount = 0;

bool IsKept(HICON icon) {
  for (int i = 0; i < keptCount; ++i) {
    for (HICON k : kept[i].icon) {
      if (k == icon) return true;
    }
  }
  return false;
}

IconSet LoadIcons(UINT dpi) {
  IconSet set = {dpi, {}};
  for (std::size_t i = 0; i < std::size(IconKinds); ++i) {
    const int size = MetricForDpi(IconKinds[i].metric, dpi);
    set.icon[i] = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_ZANTO), IMAGE_ICON, size, size, 0));
  }
  return set;
}

// The icons at dpi: the kept ones, loaded now when the DPI is new and there is room.
IconSet IconsFor(UINT dpi) {
  for (int i = 0; i < keptCount; ++i) {
    if (kept[i].dpi == dpi) return kept[i];
  }
  const IconSet set = LoadIcons(dpi);
  const bool whole = set.icon[0] != nullptr && set.icon[1] != nullptr;
  if (whole && keptCount < KeptDpis) kept[keptCount++] = set;
  return set;
}

void ReplaceIcon(HWND wnd, WPARAM which, HICON icon) {
  const auto old = reinterpret_cast<HICON>(SendMessageW(wnd, WM_SETICON, which, reinterpret_cast<LPARAM>(icon)));
  if (old != nullptr && old != icon && !IsKept(old)) DestroyIcon(old);
}

}  // namespace

void InitControls() {
  INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_LISTVIEW_CLASSES | ICC_HOTKEY_CLASS};
  InitCommonControlsEx(&icc);
}

bool CurrencyCode(int index, wchar_t* code, int cap) { return CopyLabel(index, false, code, cap); }

bool CurrencyName(int index, wchar_t* name, int cap) { return CopyLabel(index, true, name, cap); }

void FillCurrencyCombo(HWND combo, int sel) {
  const int count = ZanKurs::GetDevAnz();
  for (int i = 0; i < count; ++i) {
    const LRESULT item = SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(CurrencyLabel(i)));
    SendMessageW(combo, CB_SETITEMDATA, item, i);
    if (i == sel) SendMessageW(combo, CB_SETCURSEL, item, 0);
  }
}

void SelectCurrency(HWND combo, int index) {
  const int count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
  for (int item = 0; item < count; ++item) {
    if (SendMessageW(combo, CB_GETITEMDATA, item, 0) == index) SendMessageW(combo, CB_SETCURSEL, item, 0);
  }
}

int SelectedCurrency(HWND combo, int fallback) {
  const LRESULT item = SendMessageW(combo, CB_GETCURSEL, 0, 0);
  if (item == CB_ERR) return fallback;
  return static_cast<int>(SendMessageW(combo, CB_GETITEMDATA, item, 0));
}

void CenterOnPointerMonitor(HWND wnd) {
  POINT pt = {};
  GetCursorPos(&pt);
  MONITORINFO mi = {sizeof(mi)};
  GetMonitorInfoW(MonitorFromPoint(pt, MONITOR_DEFAULTTONEAREST), &mi);
  // On a monitor of another DPI the window takes that monitor's size as soon as it is there:
  // it is moved first and centred with that size.
  const UINT flags = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
  SetWindowPos(wnd, nullptr, mi.rcWork.left, mi.rcWork.top, 0, 0, flags);
  RECT rc = {};
  GetWindowRect(wnd, &rc);
  const int x = mi.rcWork.left + ((mi.rcWork.right - mi.rcWork.left) - (rc.right - rc.left)) / 2;
  const int y = mi.rcWork.top + ((mi.rcWork.bottom - mi.rcWork.top) - (rc.bottom - rc.top)) / 2;
  SetWindowPos(wnd, nullptr, x, y, 0, 0, flags);
}

int MetricForWindow(HWND wnd, int index) { return MetricForDpi(index, DpiOf(wnd)); }

// Windows 10 1607 and later; looked up at run time, once, so that the library loads on older
// systems.
UINT DpiOf(HWND wnd) {
  static const auto dpiForWindow = User32Function<UINT(WINAPI*)(HWND)>("GetDpiForWindow");
  return dpiForWindow == nullptr ? 0 : dpiForWindow(wnd);
}

int MetricForDpi(int index, UINT dpi) {
  static const auto metricForDpi = User32Function<int(WINAPI*)(int, UINT)>("GetSystemMetricsForDpi");
  if (dpi == 0 || metricForDpi == nullptr) return GetSystemMetrics(index);
  return metricForDpi(index, dpi);
}

void SetIcons(HWND wnd) {
  const IconSet set = IconsFor(DpiOf(wnd));
  for (std::size_t i = 0; i < std::size(IconKinds); ++i) ReplaceIcon(wnd, IconKinds[i].which, set.icon[i]);
}

void DropIcons(HWND wnd) {
  for (const IconKind& kind : IconKinds) ReplaceIcon(wnd, kind.which, nullptr);
}

// Whether wnd's thread answers a sent message within AnswerMs.
bool Answers(HWND wnd) {
  DWORD_PTR result = 0;
  return SendMessageTimeoutW(wnd, WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, AnswerMs, &result) != 0;
}

void ComeForward(HWND wnd) {
  const DWORD mine = GetCurrentThreadId();
  HWND fg = GetForegroundWindow();
  const DWORD front = GetWindowThreadProcessId(fg, nullptr);
  const bool attached = front != 0 && front != mine && Answers(fg) && AttachThreadInput(mine, front, TRUE);
  SetForegroundWindow(wnd);
  BringWindowToTop(wnd);
  SetActiveWindow(wnd);
  if (attached) AttachThreadInput(mine, front, FALSE);
}

Target ForegroundTarget() {
  Target t = {GetForegroundWindow(), nullptr, {}};
  if (t.wnd == nullptr) return t;
  GUITHREADINFO gui = {sizeof gui};
  if (GetGUIThreadInfo(GetWindowThreadProcessId(t.wnd, nullptr), &gui)) t.focus = gui.hwndFocus;
  GetWindowTextW(t.wnd, t.title, TitleLen);
  return t;
}

bool CanTakeKeys(const Target& target) {
  return target.wnd != nullptr && IsWindow(target.wnd) && IsWindowVisible(target.wnd) && !IsIconic(target.wnd);
}

void EndTo(HWND dlg, INT_PTR result, const Target& target) {
  if (CanTakeKeys(target) && GetForegroundWindow() != target.wnd) SetForegroundWindow(target.wnd);
  EndDialog(dlg, result);
}

void Place(HWND dlg) {
  CenterOnPointerMonitor(dlg);
  SetIcons(dlg);
}

INT_PTR DialogMessage(HWND dlg, UINT msg) {
  switch (msg) {
    case WM_DPICHANGED:
      PostMessageW(dlg, ZanGen::WM_DPI_FOLLOW, 0, 0);
      return FALSE;
    case ZanGen::WM_DPI_FOLLOW:
      SetIcons(dlg);
      return TRUE;
    case WM_DESTROY:
      DropIcons(dlg);
      return FALSE;
    default: return FALSE;
  }
}

bool IsKeyDown(int vk) { return (GetAsyncKeyState(vk) & KeyDownBit) != 0; }

}  // namespace ZanUi
