#include "converter/ZanUi.h"

#include <commctrl.h>

#include "currency/ZanKurs.h"

namespace ZanUi {

HINSTANCE instance = nullptr;

namespace {

constexpr UINT KursCodePage = 1252;  // the table's ANSI texts are Windows-1252
constexpr const wchar_t* LabelSeparator = L" – ";

// Widens an ANSI text of code page 1252; false (out empty) when it does not fit.
bool Widen(const char* text, wchar_t* out, int cap) {
  out[0] = L'\0';
  if (text == nullptr) return false;
  const int n = MultiByteToWideChar(KursCodePage, 0, text, -1, out, cap);
  if (n == 0) out[0] = L'\0';
  return n > 0;
}

bool KursField(int index, bool name, wchar_t* out, int cap) {
  out[0] = L'\0';
  ZanKurs::ApiChangeRec rec = {};
  ZanKurs::ApiChange chg = &rec;
  if (!ZanKurs::GetKurs(index, chg)) return false;
  return Widen(name ? rec.apistr2 : rec.apistr1, out, cap);
}

void CurrencyLabel(int index, wchar_t* label, int cap) {
  wchar_t name[LabelLen] = {};
  CurrencyCode(index, label, cap);
  CurrencyName(index, name, LabelLen);
  lstrcatW(label, LabelSeparator);
  lstrcatW(label, name);
}

}  // namespace

void InitControls() {
  INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_LISTVIEW_CLASSES | ICC_HOTKEY_CLASS};
  InitCommonControlsEx(&icc);
}

bool CurrencyCode(int index, wchar_t* code, int cap) { return KursField(index, false, code, cap); }

bool CurrencyName(int index, wchar_t* name, int cap) { return KursField(index, true, name, cap); }

void FillCurrencyCombo(HWND combo, int sel) {
  const int count = ZanKurs::GetDevAnz();
  for (int i = 0; i < count; ++i) {
    wchar_t label[LabelLen] = {};
    CurrencyLabel(i, label, LabelLen);
    const LRESULT item = SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(label));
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
  RECT rc = {};
  GetWindowRect(wnd, &rc);
  const int x = mi.rcWork.left + ((mi.rcWork.right - mi.rcWork.left) - (rc.right - rc.left)) / 2;
  const int y = mi.rcWork.top + ((mi.rcWork.bottom - mi.rcWork.top) - (rc.bottom - rc.top)) / 2;
  SetWindowPos(wnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace ZanUi
