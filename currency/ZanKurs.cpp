#include "currency/ZanKurs.h"

namespace ZanKurs {

namespace {

// One row per currency, in the order of ZanIndex: the table's code and name, the official rate
// as the exact decimal mantisse / 10^scale units per euro, and the code and name the dialogs
// show. kurstab, GetKurs, GetRate, Code and Name all come from here.
struct Row {
  char16_t kurz[4];
  char16_t text[24];
  Rate rate;
  std::u16string_view code;
  std::u16string_view name;
};

constexpr Row rows[DevAnz] = {
    {u"EUR", u"Euro", {1, 0}, u"EUR", u"Euro"},
    {u"EBF", u"Belgische Franc", {403399, 4}, u"BEF", u"Belgischer Franc"},
    {u"DM", u"Deutsche Mark", {195583, 5}, u"DM", u"Deutsche Mark"},
    {u"ESP", u"Spanische Peseten", {166386, 3}, u"ESP", u"Spanische Peseta"},
    {u"FRF", u"Franz\u00f6siche Franc", {655957, 5}, u"FRF", u"Franz\u00F6sischer Franc"},
    {u"IEP", u"Irische Pfund", {787564, 6}, u"IEP", u"Irisches Pfund"},
    {u"ITL", u"Italienische Lire", {193627, 2}, u"ITL", u"Italienische Lira"},
    {u"LUF", u"Luxemburg. Franc", {403399, 4}, u"LUF", u"Luxemburgischer Franc"},
    {u"NLG", u"Niederl\u00e4ndische Gulden", {220371, 5}, u"NLG", u"Niederl\u00E4ndischer Gulden"},
    {u"ATS", u"\u00d6stereich. Schilling", {137603, 4}, u"ATS", u"\u00D6sterreichischer Schilling"},
    {u"PTE", u"Portugis. Escudos", {200482, 3}, u"PTE", u"Portugiesischer Escudo"},
    {u"FIM", u"Finische Mark", {594573, 5}, u"FIM", u"Finnmark"},
};

// The double nearest to the row's rate: both operands are exact doubles, so the one division
// rounds once, as the decimal literal would.
constexpr double Kurs(int index) {
  double ten = 1;
  for (int i = 0; i < rows[index].rate.scale; ++i) ten *= 10;
  return rows[index].rate.mantisse / ten;
}

char kurzApi[sizeof(Row::kurz) / sizeof(char16_t)];
char textApi[sizeof(Row::text) / sizeof(char16_t)];

}  // namespace

constinit const Change kurstab[DevAnz] = {{Kurs(0)}, {Kurs(1)}, {Kurs(2)},  {Kurs(3)},
                                          {Kurs(4)}, {Kurs(5)}, {Kurs(6)},  {Kurs(7)},
                                          {Kurs(8)}, {Kurs(9)}, {Kurs(10)}, {Kurs(11)}};
static_assert(Kurs(2) == 1.95583 && Kurs(5) == 0.787564 && Kurs(6) == 1936.27);

std::int32_t GetDevAnz() { return DevAnz; }

bool GetKurs(std::int32_t index, ApiChange& chg) {
  if (index < 0 || index >= DevAnz || chg == nullptr) return false;
  ZanStrings::StrToApi(rows[index].kurz, kurzApi);
  ZanStrings::StrToApi(rows[index].text, textApi);
  chg->apistr1 = kurzApi;
  chg->apistr2 = textApi;
  return true;
}

std::u16string_view Code(std::int32_t index) { return index >= 0 && index < DevAnz ? rows[index].code : u""; }

std::u16string_view Name(std::int32_t index) { return index >= 0 && index < DevAnz ? rows[index].name : u""; }

bool GetRate(std::int32_t index, Rate& rate) {
  if (index < 0 || index >= DevAnz) return false;
  rate = rows[index].rate;
  return true;
}

}  // namespace ZanKurs
