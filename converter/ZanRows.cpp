#include "converter/ZanRows.h"

#include <commctrl.h>

#include <algorithm>
#include <initializer_list>

#include "converter/ZanHeld.h"
#include "converter/ZanUi.h"
#include "currency/ZanKurs.h"
#include "recognition/ZanMarked.h"
#include "recognition/ZanRewrite.h"
#include "text/ZanStrings.h"
#include "win/ZanClip.h"

namespace ZanRows {
namespace {

using ZanStrings::MaxStrLen;

enum Column { ColCode, ColName, ColBetrag };

constexpr const wchar_t* ColTitles[] = {L"Währung", L"Name", L"Betrag"};
// The widest amount a row can show: 15 digits converted at the largest ratio of two rates
// (ITL per IEP, about 2.458) have 19 integer digits.
constexpr const wchar_t* WidestAmount = L"-8.888.888.888.888.888.888,88";
constexpr const wchar_t* CellPadding = L"MM";  // the room a list view cell leaves around its text

constexpr const wchar_t* NothingToCopy = L"Kein Betrag zum Kopieren.";
constexpr const wchar_t* Copied = L"Kopiert: ";
constexpr const wchar_t* ClipboardBusy =
    L"Nicht kopiert: Die Zwischenablage ist belegt, oder ein anderes Programm antwortet nicht. "
    L"Bitte gleich noch einmal kopieren.";
constexpr const wchar_t* ClipboardChanged =
    L"Nicht kopiert: Die Zwischenablage wurde von einem anderen Programm ge\u00E4ndert.";

int TextWidth(HWND list, const wchar_t* text) {
  return static_cast<int>(SendMessageW(list, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(text)));
}

// The widths of the texts the columns are measured by, in the list's font at one DPI; they are
// the same at every show at that DPI, so measured once for it and kept.
struct Measured {
  UINT dpi;
  int pad;
  int code;
  int amount;
};
Measured measured = {};

const Measured& MeasuredFor(HWND list, UINT dpi) {
  if (measured.pad == 0 || measured.dpi != dpi) {  // "MM" has a width once measured
    const int pad = TextWidth(list, CellPadding);
    measured = {dpi, pad, TextWidth(list, ColTitles[ColCode]) + pad, TextWidth(list, WidestAmount) + pad};
  }
  return measured;
}

// The three columns' widths, indexed by Column.
struct Widths {
  int cx[3];
};

Widths ColumnWidths(HWND list) {
  const UINT dpi = ZanUi::DpiOf(list);
  const Measured& m = MeasuredFor(list, dpi);
  RECT rc = {};
  GetClientRect(list, &rc);
  const int name = static_cast<int>(rc.right) - m.code - m.amount - ZanUi::MetricForDpi(SM_CXVSCROLL, dpi);
  return {{m.code, std::max(name, m.pad), m.amount}};
}

void AddColumn(HWND list, int col, int fmt, const Widths& widths) {
  LVCOLUMNW c = {};
  c.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
  c.fmt = fmt;
  c.cx = widths.cx[col];
  c.pszText = const_cast<wchar_t*>(ColTitles[col]);
  SendMessageW(list, LVM_INSERTCOLUMNW, col, reinterpret_cast<LPARAM>(&c));
}

void SetCell(HWND list, int row, int col, const wchar_t* text) {
  LVITEMW it = {};
  it.iSubItem = col;
  it.pszText = const_cast<wchar_t*>(text);
  SendMessageW(list, LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&it));
}

void AddRow(HWND list, int row, int currency) {
  wchar_t code[ZanUi::LabelLen] = {};
  wchar_t name[ZanUi::LabelLen] = {};
  ZanUi::CurrencyCode(currency, code, ZanUi::LabelLen);
  ZanUi::CurrencyName(currency, name, ZanUi::LabelLen);
  LVITEMW it = {};
  it.mask = LVIF_TEXT | LVIF_PARAM;
  it.iItem = row;
  it.pszText = code;
  it.lParam = currency;
  SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&it));
  SetCell(list, row, ColName, name);
}

// The currency the user chose, and while Fill runs a mark that the changes are its own, in the
// list's user data.
constexpr LONG_PTR Filling = 0x100;
constexpr LONG_PTR ChosenBits = 0xFF;

LONG_PTR Data(HWND list) { return GetWindowLongPtrW(list, GWLP_USERDATA); }
int Chosen(HWND list) { return static_cast<int>(Data(list) & ChosenBits); }
void SetData(HWND list, int chosen, bool filling) {
  SetWindowLongPtrW(list, GWLP_USERDATA, chosen | (filling ? Filling : 0));
}

int SelectedRow(HWND list) {
  return static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

void SelectRow(HWND list, int row) {
  LVITEMW it = {};
  it.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  it.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(list, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&it));
}

// The amount row shows into amount; "" when there is none or row is -1.
void ReadAmount(HWND list, int row, wchar_t (&amount)[MaxStrLen]) {
  LVITEMW it = {};
  it.iSubItem = ColBetrag;
  it.pszText = amount;
  it.cchTextMax = MaxStrLen;
  if (row >= 0) SendMessageW(list, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&it));
}

}  // namespace

void Setup(HWND list) {
  SetData(list, ZanIndex::Eur, false);  // until the user chooses another
  SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  const Widths widths = ColumnWidths(list);
  AddColumn(list, ColCode, LVCFMT_LEFT, widths);
  AddColumn(list, ColName, LVCFMT_LEFT, widths);
  AddColumn(list, ColBetrag, LVCFMT_RIGHT, widths);
}

void FitColumns(HWND list) {
  const Widths widths = ColumnWidths(list);
  for (int col : {ColCode, ColName, ColBetrag}) SendMessageW(list, LVM_SETCOLUMNWIDTH, col, widths.cx[col]);
}

void Fill(HWND list, int source) {
  const int chosen = Chosen(list);
  const int target = ZanMarked::Target(chosen, source);
  SetData(list, chosen, true);
  SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
  int row = 0;
  int keep = 0;
  for (int i = 0; i < ZanKurs::GetDevAnz(); ++i) {
    if (i == source) continue;
    if (i == target) keep = row;
    AddRow(list, row++, i);
  }
  SelectRow(list, keep);
  SetData(list, chosen, false);
}

Quiet::Quiet(HWND list) : list(list) { SendMessageW(list, WM_SETREDRAW, FALSE, 0); }

Quiet::~Quiet() {
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  const int row = SelectedRow(list);
  if (row >= 0) SendMessageW(list, LVM_ENSUREVISIBLE, row, FALSE);
  InvalidateRect(list, nullptr, TRUE);  // the list need not redraw itself when drawing is turned on
}

void OnItemChanged(HWND list, const NMLISTVIEW& change) {
  const bool chosenNow = (change.uNewState & LVIS_SELECTED) != 0 && (change.uOldState & LVIS_SELECTED) == 0;
  if ((Data(list) & Filling) != 0 || !chosenNow || change.iItem < 0) return;
  SetData(list, CurrencyOf(list, change.iItem), false);
}

LRESULT OnCustomDraw(HWND list, NMLVCUSTOMDRAW& draw) {
  if (draw.nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
  if (draw.nmcd.dwDrawStage != CDDS_ITEMPREPAINT) return CDRF_DODEFAULT;
  const auto row = static_cast<WPARAM>(draw.nmcd.dwItemSpec);
  if ((SendMessageW(list, LVM_GETITEMSTATE, row, LVIS_SELECTED) & LVIS_SELECTED) == 0) return CDRF_DODEFAULT;
  draw.nmcd.uItemState &= ~static_cast<UINT>(CDIS_SELECTED);  // else the list's grey without focus
  draw.clrText = GetSysColor(COLOR_HIGHLIGHTTEXT);
  draw.clrTextBk = GetSysColor(COLOR_HIGHLIGHT);
  return CDRF_NEWFONT;
}

int Count(HWND list) { return static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)); }

int CurrencyOf(HWND list, int row) {
  LVITEMW it = {};
  it.mask = LVIF_PARAM;
  it.iItem = row;
  SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&it));
  return static_cast<int>(it.lParam);
}

void SetAmount(HWND list, int row, const wchar_t* text) { SetCell(list, row, ColBetrag, text); }

bool CopyChosen(HWND list, ZanHint::Hint& note) {
  const int row = SelectedRow(list);
  wchar_t amount[MaxStrLen] = {};
  ReadAmount(list, row, amount);
  if (amount[0] == L'\0') {
    ZanHint::Put(note, {NothingToCopy});
    return false;
  }
  char ansi[MaxStrLen] = {};
  WideCharToMultiByte(CP_ACP, 0, amount, -1, ansi, MaxStrLen, nullptr, nullptr);
  if (!ZanClip::SetClipboardText(ansi)) {
    ZanHint::Put(note, {ClipboardBusy});
    return false;
  }
  ZanHeld::Mark mark = {};
  if (!ZanHeld::HoldsAnsi(ansi, mark)) {
    ZanHint::Put(note, {ClipboardChanged});
    return false;
  }
  const int currency = CurrencyOf(list, row);
  const ZanHint::Code code = ZanHint::CodeOf(currency);
  const std::u16string_view sign = ZanRewrite::Sign(currency);
  wchar_t shownSign[ZanUi::LabelLen] = {};
  std::copy_n(sign.begin(), std::min<std::size_t>(sign.size(), ZanUi::LabelLen - 1), shownSign);
  const bool both = lstrcmpW(shownSign, code.text) != 0;
  ZanHint::Put(note, {Copied, amount, L" ", shownSign, both ? L" (" : L"", both ? code.text : L"", both ? L")" : L""});
  return true;
}

}  // namespace ZanRows
