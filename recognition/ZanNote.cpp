#include "recognition/ZanNote.h"

#include <array>
#include <cstddef>

namespace ZanNote {
namespace {

using ZanFind::Reason;

// One line per reason, in the order of ZanFind::Reason.
constexpr std::u16string_view notes[] = {
    u"",
    u"Mark vor dem 20. Juni 1948: keine D-Mark, nicht umgerechnet",
    u"Mark der DDR: keine D-Mark, nicht umgerechnet",
    u"Franc vor 1960 (alter Franc): kein FRF, nicht umgerechnet",
    u"Markka vor 1963: keine FIM, nicht umgerechnet",
    u"Schilling vor 1945: kein ATS, nicht umgerechnet",
    u"R\u00E9is vor 1911: kein Escudo, nicht umgerechnet",
    u"\u00A3 in Irland vor 1928: Pfund Sterling, nicht umgerechnet",
    u"\u00A3: als irisches Pfund gelesen (Irland im Text)",
    u"Shilling und Pence: in Pfund gelesen",
    u"Franc: nach dem Land im Text gelesen",
    u"Untereinheit vor 1999: in der alten W\u00E4hrung gelesen",
    u"W\u00E4hrung aus dem Tabellenkopf",
    u"\u00A3 ohne Ort im Text: als GBP gelesen",
    u"Gulden vor 1900: kein NLG, nicht umgerechnet",
    u"fr. ohne Jahr und Land: alter oder Schweizer Franc, kein FRF, nicht umgerechnet",
};
static_assert(std::size(notes) == static_cast<std::size_t>(Reason::FrancUnplaced) + 1);

}  // namespace

std::u16string_view Of(const ZanFind::Found& f) {
  if (f.reason == Reason::PoundUnplaced && f.currency >= 0) return u"\u00A3: als irisches Pfund gelesen (Standardquelle IEP)";
  auto k = static_cast<std::size_t>(f.reason);
  return k < std::size(notes) ? notes[k] : std::u16string_view();
}

}  // namespace ZanNote
