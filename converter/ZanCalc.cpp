#include "converter/ZanCalc.h"

#include <windows.h>

#include <commctrl.h>

#include <string_view>

#include "converter/ZanBand.h"
#include "converter/ZanField.h"
#include "converter/ZanHint.h"
#include "converter/ZanOnce.h"
#include "converter/ZanRows.h"
#include "converter/ZantoRes.h"
#include "converter/ZanSettings.h"
#include "converter/ZanUi.h"
#include "converter/ZanWhole.h"
#include "protocol/ZanGen.h"
#include "protocol/ZantoLib.h"
#include "recognition/ZanMarked.h"
#include "text/ZanStrings.h"
#include "win/ZanAnsi.h"

namespace ZanCalc {
namespace {

using ZanField::Source;
using ZanStrings::MaxStrLen;

static_assert(ZantoLib::MaxMarked == ZanFind::MaxText);

constexpr const wchar_t* NoteBusy = L"Die Zwischenablage war von einem anderen Programm belegt";
constexpr const wchar_t* NoteChanged = L"Die Zwischenablage wurde von einem anderen Programm geändert";

// What Show hands to the dialog, kept in the dialog's DWLP_USER.
struct Start {
  const char* text;
  const ZanMarked::Marked* marked;
  int quelle;  // the default source
  std::u16string_view whole;  // the marked text, when it is the capture's
  bool nul;                   // the marked text went on after a 0 character, which whole leaves out
  bool cut;                   // the marked text went on beyond what the capture hands on
  ZanUi::Target target;       // the window it was marked in
  bool setting;               // the dialog puts a text into the amount field: the user does not type
  const wchar_t* note;        // what the capture noticed about the clipboard, or null
};

// Why the capture handed over no text, or null.
const wchar_t* NoteOf(unsigned flags) {
  if (flags & ZantoLib::Busy) return NoteBusy;
  if (flags & ZantoLib::Changed) return NoteChanged;
  return nullptr;
}

Start& StartOf(HWND dlg) { return *reinterpret_cast<Start*>(GetWindowLongPtrW(dlg, DWLP_USER)); }

// The dialog's view of the marked text.
const ZanMarked::Marked& MarkedOf(HWND dlg) { return *StartOf(dlg).marked; }

HWND Item(HWND dlg, int id) { return GetDlgItem(dlg, id); }

void Recalc(HWND dlg, bool typing) { ZanField::Recalc(dlg, typing, MarkedOf(dlg).franc); }

// Puts text into the amount field as the dialog's own, not as typed.
void SetAmountText(HWND dlg, const wchar_t* text) {
  StartOf(dlg).setting = true;
  ZanField::SetText(dlg, text);
  StartOf(dlg).setting = false;
}

// What the amount field takes of choice k: nothing of an amount of another time or place, which
// is named in its note but never converted.
const wchar_t* FieldOf(const ZanMarked::Marked& m, int k) {
  return ZanFind::OfAnotherTime(m.choices[k].reason) ? L"" : ZanUi::Wide(m.field[k]);
}

// A choice goes into the amount field, as the text writes it when no double keeps it, and its
// currency, when it has one, into "Von"; its note replaces the one before.
void Choose(HWND dlg, int k) {
  const ZanMarked::Marked& m = MarkedOf(dlg);
  if (k < 0 || k >= m.count) return;
  const ZanFind::Found& f = m.choices[k];
  const ZanRows::Quiet quiet(Item(dlg, IDC_LISTE));
  if (f.currency >= 0) {
    ZanUi::SelectCurrency(Item(dlg, IDC_QUELLE), f.currency);
    ZanRows::Fill(Item(dlg, IDC_LISTE), Source(dlg));
  }
  ZanBand::ShowChoiceNote(dlg, m, k, Source(dlg));
  SetAmountText(dlg, FieldOf(m, k));
  Recalc(dlg, false);
  SetFocus(Item(dlg, IDC_BETRAG));
}

// The field starts with the amount the text means, none when the text holds no money, or,
// for a text the capture did not read, the text ShowCalc was given.
void SetInitialText(HWND dlg, const char* text, const ZanMarked::Marked& m) {
  wchar_t wide[MaxStrLen] = {};
  if (m.shown && m.count > 0) {
    lstrcpynW(wide, FieldOf(m, 0), MaxStrLen);
  } else if (!m.shown && MultiByteToWideChar(CP_ACP, 0, text, -1, wide, MaxStrLen) == 0) {
    wide[0] = L'\0';
  }
  SendMessageW(Item(dlg, IDC_BETRAG), EM_LIMITTEXT, MaxStrLen - 1, 0);
  SetAmountText(dlg, wide);
}

// The user typed: the rows follow, and the note on the text's amount no longer applies.
void FollowTyping(HWND dlg) {
  if (StartOf(dlg).setting) return;  // the dialog's own text: its caller recomputes
  const ZanRows::Quiet quiet(Item(dlg, IDC_LISTE));
  ZanBand::ClearNote(dlg);
  Recalc(dlg, true);
}

// The list's notifications: the row the user chooses, the chosen row's colours.
INT_PTR On_WM_NOTIFY(HWND dlg, LPARAM lParam) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  if (header->idFrom != IDC_LISTE) return FALSE;
  if (header->code == LVN_ITEMCHANGED) ZanRows::OnItemChanged(header->hwndFrom, *reinterpret_cast<NMLISTVIEW*>(lParam));
  if (header->code != NM_CUSTOMDRAW) return FALSE;
  const LRESULT result = ZanRows::OnCustomDraw(header->hwndFrom, *reinterpret_cast<NMLVCUSTOMDRAW*>(lParam));
  SetWindowLongPtrW(dlg, DWLP_MSGRESULT, result);
  return TRUE;
}

// Puts the chosen row's amount on the clipboard; false, with the reason shown, when it cannot.
bool CopyChosen(HWND dlg) {
  ZanHint::Hint note = {};
  const bool copied = ZanRows::CopyChosen(Item(dlg, IDC_LISTE), note);
  SetDlgItemTextW(dlg, IDC_HINWEIS, note.text);
  return copied;
}

// Every way a choice in "Von" can end: the pointer or a key in the open list, Enter, Esc or a
// click elsewhere, a key on the closed box. The list may show another entry than the one last
// computed (the pointer passed over it) until it closes.
bool EndsSelection(WORD code) {
  return code == CBN_SELCHANGE || code == CBN_SELENDOK || code == CBN_SELENDCANCEL || code == CBN_CLOSEUP;
}

// The rows follow the entry "Von" shows now.
void FollowSource(HWND dlg) {
  const ZanRows::Quiet quiet(Item(dlg, IDC_LISTE));
  ZanRows::Fill(Item(dlg, IDC_LISTE), Source(dlg));
  Recalc(dlg, false);
}

// "Text umrechnen": when the view copies or pastes, the converter closes too.
void ConvertWhole(HWND dlg) {
  const Start& start = StartOf(dlg);
  if (ZanWhole::Show(dlg, {start.whole, start.nul, start.cut, start.target, Source(dlg)})) ZanUi::EndTo(dlg, IDOK, start.target);
}

// Enter copies and closes; the dialog stays open when nothing could be copied.
void CopyAndClose(HWND dlg) {
  if (CopyChosen(dlg)) ZanUi::EndTo(dlg, IDOK, StartOf(dlg).target);
}

bool IsChoice(WPARAM wParam) {
  return LOWORD(wParam) >= IDC_WAHL1 && LOWORD(wParam) <= IDC_WAHL6 && HIWORD(wParam) == BN_CLICKED;
}

// The dialog's contents, the list laid out and drawn once for all of its rows.
void FillDialog(HWND dlg, const Start& start) {
  const ZanMarked::Marked& m = *start.marked;
  const ZanRows::Quiet quiet(Item(dlg, IDC_LISTE));
  ZanRows::Setup(Item(dlg, IDC_LISTE));
  const bool fromText = m.shown && m.why != ZanMarked::Why::NoMoney && m.start.currency >= 0;
  ZanUi::FillCurrencyCombo(Item(dlg, IDC_QUELLE), fromText ? m.start.currency : start.quelle);
  ZanRows::Fill(Item(dlg, IDC_LISTE), Source(dlg));
  SetInitialText(dlg, start.text, m);
  Recalc(dlg, false);
  ZanBand::Show(dlg, m, Source(dlg));
  if (start.note != nullptr) SetDlgItemTextW(dlg, IDC_TEXTHINWEIS, start.note);
}

INT_PTR On_WM_INITDIALOG(HWND dlg, LPARAM lParam) {
  const Start& start = *reinterpret_cast<const Start*>(lParam);
  SetWindowLongPtrW(dlg, DWLP_USER, lParam);
  FillDialog(dlg, start);
  EnableWindow(Item(dlg, IDC_TEXTUMRECHNEN), !start.whole.empty());
  ZanUi::Place(dlg);
  SetFocus(Item(dlg, IDC_BETRAG));
  PostMessageW(dlg, ZanGen::WM_COME_FORWARD, 0, 0);
  return FALSE;  // focus set here
}

INT_PTR On_WM_COMMAND(HWND dlg, WPARAM wParam) {
  switch (LOWORD(wParam)) {
    case IDC_BETRAG:
      if (HIWORD(wParam) == EN_CHANGE) FollowTyping(dlg);
      return TRUE;
    case IDC_QUELLE:
      if (EndsSelection(HIWORD(wParam))) FollowSource(dlg);
      return TRUE;
    case IDC_KOPIEREN:
      CopyChosen(dlg);
      return TRUE;
    case IDC_TEXTUMRECHNEN:
      ConvertWhole(dlg);
      return TRUE;
    case IDOK:
      CopyAndClose(dlg);
      return TRUE;
    case IDCANCEL:  // Esc and the close box
      ZanUi::EndTo(dlg, IDCANCEL, StartOf(dlg).target);
      return TRUE;
    default:
      if (!IsChoice(wParam)) return FALSE;
      Choose(dlg, LOWORD(wParam) - IDC_WAHL1);
      return TRUE;
  }
}

// The list's columns and the marked line in the new DPI's font.
void On_DpiFollow(HWND dlg) {
  ZanRows::FitColumns(Item(dlg, IDC_LISTE));
  if (MarkedOf(dlg).shown) ZanBand::ShowLine(Item(dlg, IDC_MARKIERT), MarkedOf(dlg).line);
}

INT_PTR CALLBACK DlgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG: return On_WM_INITDIALOG(dlg, lParam);
    case WM_COMMAND: return On_WM_COMMAND(dlg, wParam);
    case WM_NOTIFY: return On_WM_NOTIFY(dlg, lParam);
    case ZanGen::WM_COME_FORWARD:
      ZanUi::ComeForward(dlg);
      return TRUE;
    case ZanGen::WM_DPI_FOLLOW: On_DpiFollow(dlg); break;
  }
  return ZanUi::DialogMessage(dlg, msg);
}

// The open converter: a further Show brings it to the front.
ZanOnce::Slot slot;

}  // namespace

void Show(const char* text, std::u16string_view marked, unsigned flags) {
  ZanUi::InitControls();
  Start start = {text == nullptr ? "" : text, nullptr, ZanSettings::Load().quelle, {},
                 (flags & ZantoLib::Nul) != 0, (flags & ZantoLib::Cut) != 0,
                 ZanUi::ForegroundTarget(),  // still the capture's window
                 false, NoteOf(flags)};
  char16_t captured[ZanAnsi::CapturedLen] = {};
  ZanMarked::Marked m;
  ZanMarked::Read(marked, ZanAnsi::AsCaptured(marked, captured), start.text, start.quelle, m);
  start.marked = &m;
  if (m.shown) start.whole = marked;
  ZanOnce::Run(slot, IDD_UMRECHNEN, DlgProc, reinterpret_cast<LPARAM>(&start));
}

}  // namespace ZanCalc
