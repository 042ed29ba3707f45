#include "currency/ZanKurs.h"

namespace ZanKurs {

namespace {

struct Name {
  char16_t kurz[4];
  char16_t text[24];
};

// Codes and names, in the order of kurstab.
constexpr Name namen[DevAnz] = {
    {u"EUR", u"Euro"},
    {u"EBF", u"Belgische Franc"},
    {u"DM", u"Deutsche Mark"},
    {u"ESP", u"Spanische Peseten"},
    {u"FRF", u"Franz\u00f6siche Franc"},
    {u"IEP", u"Irische Pfund"},
    {u"ITL", u"Italienische Lire"},
    {u"LUF", u"Luxemburg. Franc"},
    {u"NLG", u"Niederl\u00e4ndische Gulden"},
    {u"ATS", u"\u00d6stereich. Schilling"},
    {u"PTE", u"Portugis. Escudos"},
    {u"FIM", u"Finische Mark"},
};

char kurzApi[sizeof(Name::kurz) / sizeof(char16_t)];
char textApi[sizeof(Name::text) / sizeof(char16_t)];

}  // namespace

constinit const Change kurstab[DevAnz] = {
    {1.0},       // EUR
    {40.3399},   // EBF
    {1.95583},   // DM
    {166.386},   // ESP
    {6.55957},   // FRF
    {0.787564},  // IEP
    {1936.27},   // ITL
    {40.3399},   // LUF
    {2.20371},   // NLG
    {13.7603},   // ATS
    {200.482},   // PTE
    {5.94573},   // FIM
};

std::int32_t GetDevAnz() { return DevAnz; }

bool GetKurs(std::int32_t index, ApiChange& chg) {
  if (index < 0 || index >= DevAnz || chg == nullptr) return false;
  ZanStrings::StrToApi(namen[index].kurz, kurzApi);
  ZanStrings::StrToApi(namen[index].text, textApi);
  chg->apistr1 = kurzApi;
  chg->apistr2 = textApi;
  return true;
}

}  // namespace ZanKurs
