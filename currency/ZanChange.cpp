#include "currency/ZanChange.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "currency/ZanDigits.h"
#include "text/ZanStrings.h"

namespace ZanChange {

namespace {

using ZanStrings::StrLen;

constexpr std::size_t FormCap = ZanStrings::MaxFormLen + 1;

bool ValidIndex(std::int32_t index) { return index >= 0 && index < ZanKurs::DevAnz; }

// ---- Formatted amounts ----

struct Form {
  std::array<char16_t, FormCap> text;
  std::size_t len;
};

Form Format(double real) {
  Form f;
  ZanStrings::RealToStringForm(real, f.text);
  f.len = StrLen(f.text);
  return f;
}

void Put(const Form& f, std::span<char16_t> str) {
  std::copy(f.text.begin(), f.text.begin() + static_cast<std::ptrdiff_t>(f.len + 1), str.begin());
}

constexpr char leer[] = "";

// The texts ApiChange hands back, each in a block of its own (malloc: no exceptions involved).
char* ausgabe1 = nullptr;
char* ausgabe2 = nullptr;

// Replaces store by a new block holding the ANSI form of str; false, store kept, without memory.
bool Keep(std::span<const char16_t> str, char*& store) {
  std::size_t len = StrLen(str);
  char* text = static_cast<char*>(std::malloc(len + 1));
  if (text == nullptr) return false;
  ZanStrings::StrToApi(str, {text, len + 1});
  std::free(store);
  store = text;
  return true;
}

}  // namespace

double Converted(double inreal, std::int32_t von, std::int32_t nach) {
  double euro = inreal / ZanKurs::kurstab[von].kurs;
  return euro * ZanKurs::kurstab[nach].kurs;
}

bool Change(std::span<char16_t> instr, std::span<char16_t> outstr, const std::int32_t& von,
            const std::int32_t& nach) {
  if (!ValidIndex(von) || !ValidIndex(nach)) return false;
  double inreal = 0.0;
  if (!ZanDigits::CheckInString(instr, inreal)) return false;
  Form informed = Format(inreal);
  Form outformed = Format(Converted(inreal, von, nach));
  if (informed.len >= instr.size() || outformed.len >= outstr.size()) return false;
  Put(outformed, outstr);
  Put(informed, instr);
  return true;
}

bool ApiChange(ZanKurs::ApiChange& io, const std::int32_t& von, const std::int32_t& nach) {
  if (io == nullptr || !ValidIndex(von) || !ValidIndex(nach)) return false;
  std::size_t n = static_cast<std::size_t>(ZanStrings::ApiLen(io->apistr1));
  if (n == 0) {
    io->apistr2 = leer;
    return false;
  }
  // Room for the whole input and for its longest formatted form.
  std::size_t incap = std::max(n + 5, FormCap);
  std::size_t outcap = static_cast<std::size_t>(ZanStrings::ApiLen(io->apistr2)) + 5;
  auto* work = static_cast<char16_t*>(std::malloc((incap + outcap) * sizeof(char16_t)));
  if (work == nullptr) return false;
  std::span<char16_t> instr(work, incap), outstr(work + incap, outcap);
  // The input is copied before Keep replaces the blocks that io may point into.
  ZanStrings::ApiToStr(io->apistr1, instr);
  bool ok = Change(instr, outstr, von, nach);
  bool kept = Keep(instr, ausgabe1);
  io->apistr1 = kept ? ausgabe1 : leer;
  ok = ok && kept && Keep(outstr, ausgabe2);
  io->apistr2 = ok ? ausgabe2 : leer;
  std::free(work);
  return ok;
}

std::int32_t StrTrans(ZanKurs::ApiChange& io, const std::int32_t& von, const std::int32_t& nach) {
  return ApiChange(io, von, nach) ? 1 : 0;
}

}  // namespace ZanChange
