#include "converter/ZanWhole.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "recognition/ZanFind.h"
#include "recognition/ZanRewrite.h"
#include "converter/ZanHeld.h"
#include "converter/ZantoRes.h"
#include "converter/ZanUi.h"
#include "currency/ZanIndex.h"
#include "win/ZanClip.h"
#include "win/ZanGuard.h"

namespace ZanWhole {
namespace {

using ZanUi::Wide;

constexpr DWORD KeyPollMs = 10;
constexpr DWORD KeyWaitMs = 1000;
constexpr DWORD ForegroundWaitMs = 500;
constexpr char16_t Omitted = u'\u2026';  // "…": the preview leaves out what follows

constexpr const wchar_t* AppendEuro = L"Euro-Betrag &erg\u00E4nzen";
constexpr std::wstring_view AppendOther = L"-Betrag &erg\u00E4nzen";  // after the target's code: "DM-Betrag ergänzen"
constexpr int AppendLen = ZanUi::LabelLen + static_cast<int>(AppendOther.size());  // a code and AppendOther
constexpr const wchar_t* NoRoom = L"Der Text l\u00E4sst sich gerade nicht umrechnen: zu wenig Speicher.";
constexpr const wchar_t* ClipboardBusy = L"Die Zwischenablage ist gerade belegt. Bitte noch einmal versuchen.";
constexpr const wchar_t* ClipboardChanged =
    L"Nicht kopiert: Die Zwischenablage wurde von einem anderen Programm ge\u00E4ndert.";

// Why "Einfügen" pasted nothing; a window's reason names it: Refused + title + reason.
constexpr std::u16string_view Refused = u"Nicht eingef\u00FCgt: das Fenster \u201E";
constexpr std::u16string_view Gone = u"\u201C ist geschlossen.";
constexpr std::u16string_view Hidden = u"\u201C ist nicht sichtbar.";
constexpr std::u16string_view Minimised = u"\u201C ist minimiert. Es ist wieder ge\u00F6ffnet: bitte noch einmal einf\u00FCgen.";
constexpr std::u16string_view Hung = u"\u201C antwortet nicht.";
constexpr std::u16string_view Disabled = u"\u201C zeigt gerade einen eigenen Dialog.";
constexpr std::u16string_view Behind = u"\u201C lie\u00DF sich nicht nach vorn holen.";
constexpr std::u16string_view OtherField = u"\u201C hat die Eingabe jetzt in einem anderen Feld.";
constexpr const wchar_t* ClipboardTaken =
    L"Nicht eingef\u00FCgt: die Zwischenablage wurde von einem anderen Programm ge\u00E4ndert.";
constexpr const wchar_t* HasNul =
    L"Nicht eingef\u00FCgt: die Markierung enth\u00E4lt ein Nullzeichen, nach dem Zanto nichts liest. "
    L"\u201EKopieren\u201C geht.";
// A marking longer than the view takes: the limit named above the preview and when Einfügen refuses.
constexpr std::u16string_view CutLabel = u"&Vorschau (Markierung \u00FCber ";
constexpr std::u16string_view CutLabelEnd = u" Zeichen: nur ihr Anfang):";
constexpr std::u16string_view WasCut = u"Nicht eingef\u00FCgt: die Markierung ist l\u00E4nger als ";
constexpr std::u16string_view WasCutEnd = u" Zeichen, umgerechnet ist nur ihr Anfang. \u201EKopieren\u201C geht.";

// What the view works on, kept in the dialog's DWLP_USER.
struct View {
  Marked marked;
  std::u16string_view taken;  // the part of the marked text the view converts
  std::u16string converted;
  bool ok;  // converted holds the text of the current choices
  ZanHeld::Mark copied;  // the clipboard as the last copy left it
};

// The marked text as far as the view takes it: all of it up to ZanFind::MaxText characters (16 Mi),
// of a longer one, or one the capture cut, the lines that fit whole (cut at MaxText when the
// first does not).
std::u16string_view Taken(std::u16string_view text, bool cut) {
  if (!cut && text.size() <= ZanFind::MaxText) return text;
  const std::size_t room = std::min(text.size(), ZanFind::MaxText);
  const std::size_t end = room == 0 ? std::u16string_view::npos : text.find_last_of(u"\r\n", room - 1);
  return text.substr(0, end == std::u16string_view::npos ? room : end + 1);
}

bool WasCutOff(const View& v) { return v.marked.cut || v.taken.size() < v.marked.text.size(); }

View& ViewOf(HWND dlg) { return *reinterpret_cast<View*>(GetWindowLongPtrW(dlg, DWLP_USER)); }

HWND Item(HWND dlg, int id) { return GetDlgItem(dlg, id); }

std::int32_t Target(HWND dlg) { return ZanUi::SelectedCurrency(Item(dlg, IDC_GT_ZIEL), ZanIndex::Eur); }

ZanRewrite::Mode ModeOf(HWND dlg) {
  return IsDlgButtonChecked(dlg, IDC_GT_ERSETZEN) == BST_CHECKED ? ZanRewrite::Mode::Replace : ZanRewrite::Mode::Append;
}

// The currency of amounts without one, -1 while the check box is off.
std::int32_t Bare(HWND dlg) {
  if (IsDlgButtonChecked(dlg, IDC_GT_OHNE) != BST_CHECKED) return -1;
  return ZanUi::SelectedCurrency(Item(dlg, IDC_GT_VON), -1);
}

// "Euro-Betrag ergänzen", for another target "DM-Betrag ergänzen".
void ShowAppendLabel(HWND dlg, std::int32_t target) {
  wchar_t label[AppendLen] = {};
  if (target == ZanIndex::Eur || !ZanUi::CurrencyCode(target, label, ZanUi::LabelLen)) lstrcpynW(label, AppendEuro, AppendLen);
  else lstrcatW(label, AppendOther.data());
  SetDlgItemTextW(dlg, IDC_GT_ERGAENZEN, label);
}

// What the preview shows of text: the edit control breaks lines only at CR LF, so a lone LF
// or CR becomes one. It lays out every character it holds, at every change, which takes seconds
// for a long text: it gets at most PreviewLines lines of at most PreviewColumns characters, and
// PreviewChars in all; a cut line, and the text after the last line shown, end in "…".
std::u16string PreviewForm(std::u16string_view text) {
  std::u16string shown;
  std::size_t lines = 0, column = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'\r' || c == u'\n') {
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      if (++lines == PreviewLines || shown.size() >= PreviewChars) {
        if (i + 1 < text.size()) shown += Omitted;
        return shown;
      }
      shown += u"\r\n";
      column = 0;
    } else if (column < PreviewColumns && shown.size() < PreviewChars) {
      shown += c;
      ++column;
    } else if (column == PreviewColumns || shown.size() == PreviewChars) {
      shown += Omitted;
      column = PreviewColumns + 1;
    }
  }
  return shown;
}

// New text in the preview, scrolled to the line that was at its top.
void ShowPreview(HWND edit, const wchar_t* text) {
  const LRESULT top = SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0);
  SetWindowTextW(edit, text);
  SendMessageW(edit, EM_LINESCROLL, 0, top);
}

// n in decimal digits.
std::u16string Number(std::size_t n) {
  std::u16string digits;
  do {
    digits.insert(digits.begin(), static_cast<char16_t>(u'0' + n % 10));
    n /= 10;
  } while (n > 0);
  return digits;
}

// n with a point between groups of three digits: 16777216 -> u"16.777.216".
std::u16string Grouped(std::size_t n) {
  const std::u16string digits = Number(n);
  std::u16string grouped;
  for (std::size_t k = 0; k < digits.size(); ++k) {
    if (k > 0 && (digits.size() - k) % 3 == 0) grouped += u'.';
    grouped += digits[k];
  }
  return grouped;
}

// The view's limit in a sentence: before + u"16.777.216" + after.
std::u16string WithLimit(std::u16string_view before, std::u16string_view after) {
  std::u16string line;
  line += before;
  line += Grouped(ZanFind::MaxText);
  line += after;
  return line;
}

// "3 Beträge umgerechnet, 1 ohne Währung übergangen, 2 aus anderer Zeit oder anderem Land
// belassen"; "1 Betrag umgerechnet"; "65.537 Beträge umgerechnet".
void ShowCount(HWND dlg, const ZanRewrite::Counts& c) {
  std::u16string line = c.converted == 0 ? u"Kein Betrag umgerechnet"
                        : c.converted == 1 ? u"1 Betrag umgerechnet"
                                           : Grouped(c.converted) + u" Betr\u00E4ge umgerechnet";
  if (c.bare > 0) line += u", " + Grouped(c.bare) + u" ohne W\u00E4hrung \u00FCbergangen";
  if (c.kept > 0) line += u", " + Grouped(c.kept) + u" aus anderer Zeit oder anderem Land belassen";
  SetDlgItemTextW(dlg, IDC_GT_ZAHL, Wide(line.c_str()));
}

// Converts the text for the current choices and shows it.
void Update(HWND dlg) {
  View& v = ViewOf(dlg);
  const std::int32_t target = Target(dlg);
  ZanRewrite::Counts counts = {};
  v.ok = ZanRewrite::Rewrite(v.taken, target, ModeOf(dlg), Bare(dlg), v.converted, counts);
  ShowAppendLabel(dlg, target);
  EnableWindow(Item(dlg, IDC_GT_VON), IsDlgButtonChecked(dlg, IDC_GT_OHNE) == BST_CHECKED);
  EnableWindow(Item(dlg, IDOK), v.ok);
  EnableWindow(Item(dlg, IDC_GT_EINFUEGEN), v.ok && v.marked.target.wnd != nullptr);
  if (!v.ok) {
    v.converted.clear();
    ShowPreview(Item(dlg, IDC_GT_VORSCHAU), L"");
    SetDlgItemTextW(dlg, IDC_GT_ZAHL, NoRoom);
    return;
  }
  ShowPreview(Item(dlg, IDC_GT_VORSCHAU), Wide(PreviewForm(v.converted).c_str()));
  ShowCount(dlg, counts);
}

void Say(HWND dlg, const wchar_t* text) { SetDlgItemTextW(dlg, IDC_GT_ZAHL, text); }

// Puts the converted text on the clipboard and sees it there; false, with the reason shown
// (changed when another program replaced it), when it cannot.
bool Copy(HWND dlg, const wchar_t* changed) {
  View& v = ViewOf(dlg);
  if (!v.ok) return false;
  if (!ZanClip::SetClipboardUnicode(v.converted)) {
    Say(dlg, ClipboardBusy);
    return false;
  }
  if (!ZanHeld::HoldsUnicode(v.converted, v.copied)) {
    Say(dlg, changed);
    return false;
  }
  return true;
}

bool AnyModifierDown() {
  return ZanUi::IsKeyDown(VK_MENU) || ZanUi::IsKeyDown(VK_CONTROL) || ZanUi::IsKeyDown(VK_SHIFT);
}

// Until the user has let go of Alt (Alt+F chose "Einfügen"): the target is to see Ctrl+V alone.
void WaitForModifiersUp() {
  for (DWORD waited = 0; waited < KeyWaitMs && AnyModifierDown(); waited += KeyPollMs) Sleep(KeyPollMs);
}

// The control of target's thread that has the keyboard focus now.
HWND FocusOf(HWND target) {
  GUITHREADINFO gui = {sizeof gui};
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(target, nullptr), &gui)) return nullptr;
  return gui.hwndFocus;
}

// Whether the target is the foreground window with the keyboard where the text was marked.
bool HasKeys(const ZanUi::Target& t) {
  return GetForegroundWindow() == t.wnd && (t.focus == nullptr || FocusOf(t.wnd) == t.focus);
}

// Waits until the target has the keys after SetForegroundWindow: its thread activates it and
// gives its focus control the keyboard when it gets to it.
bool WaitForKeys(const ZanUi::Target& t) {
  for (DWORD waited = 0; waited < ForegroundWaitMs && !HasKeys(t); waited += KeyPollMs) Sleep(KeyPollMs);
  return HasKeys(t);
}

// Why the window cannot take the paste now, empty when it can; a minimised one is restored.
std::u16string_view NotReady(const ZanUi::Target& t) {
  if (!IsWindow(t.wnd)) return Gone;
  if (!IsWindowVisible(t.wnd)) return Hidden;
  if (IsIconic(t.wnd)) {
    ShowWindowAsync(t.wnd, SW_SHOWNOACTIVATE);  // restored behind the view, which keeps the keys
    return Minimised;
  }
  DWORD_PTR answer = 0;
  if (SendMessageTimeoutW(t.wnd, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, HungWaitMs, &answer) == 0) return Hung;
  if (!IsWindowEnabled(t.wnd)) return Disabled;
  return {};
}

// "Nicht eingefügt: das Fenster „brief.txt - Editor“ ist minimiert."
void SayRefused(HWND dlg, const ZanUi::Target& t, std::u16string_view reason) {
  std::u16string line(Refused);
  line += reinterpret_cast<const char16_t*>(t.title);
  line += reason;
  Say(dlg, Wide(line.c_str()));
}

// The view back in front, when the paste was refused after the target came forward.
void Refuse(HWND dlg, const wchar_t* why) {
  ZanUi::ComeForward(dlg);
  Say(dlg, why);
}

INPUT Key(WORD vk, DWORD flags) {
  INPUT in = {};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.dwFlags = flags;
  return in;
}

void SendPaste() {
  INPUT keys[] = {Key(VK_CONTROL, 0), Key('V', 0), Key('V', KEYEVENTF_KEYUP), Key(VK_CONTROL, KEYEVENTF_KEYUP)};
  SendInput(ARRAYSIZE(keys), keys, sizeof(INPUT));
}

// "Einfügen": the converted text on the clipboard, the target in front with the keyboard where
// the text was marked, the clipboard still Zanto's, then Ctrl+V, as the user would paste.
void Insert(HWND dlg) {
  View& v = ViewOf(dlg);
  const ZanUi::Target& t = v.marked.target;
  if (v.marked.nul) return Say(dlg, HasNul);
  if (WasCutOff(v)) return Say(dlg, Wide(WithLimit(WasCut, WasCutEnd).c_str()));
  const std::u16string_view why = NotReady(t);
  if (!why.empty()) return SayRefused(dlg, t, why);
  if (!Copy(dlg, ClipboardTaken)) return;
  WaitForModifiersUp();
  SetForegroundWindow(t.wnd);
  if (!WaitForKeys(t)) {
    ZanUi::ComeForward(dlg);
    return SayRefused(dlg, t, GetForegroundWindow() == t.wnd ? OtherField : Behind);
  }
  if (!ZanHeld::Unchanged(v.copied)) return Refuse(dlg, ClipboardTaken);
  SendPaste();
  EndDialog(dlg, IDC_GT_EINFUEGEN);
}

// "Kopieren" (Enter): the view closes once the text is on the clipboard.
void CopyAndClose(HWND dlg) {
  if (Copy(dlg, ClipboardChanged)) EndDialog(dlg, IDOK);
}

INT_PTR On_WM_INITDIALOG(HWND dlg, LPARAM lParam) {
  SetWindowLongPtrW(dlg, DWLP_USER, lParam);
  View& v = ViewOf(dlg);
  v.taken = Taken(v.marked.text, v.marked.cut);
  if (WasCutOff(v)) SetDlgItemTextW(dlg, IDC_GT_UMFANG, Wide(WithLimit(CutLabel, CutLabelEnd).c_str()));
  ZanUi::FillCurrencyCombo(Item(dlg, IDC_GT_ZIEL), ZanIndex::Eur);
  ZanUi::FillCurrencyCombo(Item(dlg, IDC_GT_VON), v.marked.von);
  CheckRadioButton(dlg, IDC_GT_ERGAENZEN, IDC_GT_ERSETZEN, IDC_GT_ERGAENZEN);
  SendDlgItemMessageW(dlg, IDC_GT_VORSCHAU, EM_SETLIMITTEXT, 0, 0);  // the most the control holds
  Update(dlg);
  ZanUi::Place(dlg);
  return TRUE;  // the first control, the target currency, has the focus
}

INT_PTR On_WM_COMMAND(HWND dlg, WPARAM wParam) {
  switch (LOWORD(wParam)) {
    case IDC_GT_ZIEL:
    case IDC_GT_VON:
      if (HIWORD(wParam) == CBN_SELCHANGE) Update(dlg);
      return TRUE;
    case IDC_GT_ERGAENZEN:
    case IDC_GT_ERSETZEN:
    case IDC_GT_OHNE:
      if (HIWORD(wParam) == BN_CLICKED) Update(dlg);
      return TRUE;
    case IDOK:
      CopyAndClose(dlg);
      return TRUE;
    case IDC_GT_EINFUEGEN:
      Insert(dlg);
      return TRUE;
    case IDCANCEL:
      EndDialog(dlg, IDCANCEL);
      return TRUE;
    default:
      return FALSE;
  }
}

INT_PTR CALLBACK DlgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG: return On_WM_INITDIALOG(dlg, lParam);
    case WM_COMMAND: return On_WM_COMMAND(dlg, wParam);
    default: return ZanUi::DialogMessage(dlg, msg);
  }
}

}  // namespace

bool Show(HWND owner, const Marked& marked) {
  View view = {marked, {}, {}, false, {}};
  const ZanGuard::Guard guard;  // the dialog's loop is the system's
  const INT_PTR result = DialogBoxParamW(ZanUi::instance, MAKEINTRESOURCEW(IDD_GANZTEXT), owner, DlgProc,
                                         reinterpret_cast<LPARAM>(&view));
  return result == IDOK || result == IDC_GT_EINFUEGEN;
}

}  // namespace ZanWhole
