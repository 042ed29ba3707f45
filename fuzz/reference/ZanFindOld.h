// The old reference of ZanFind (see ZanFindOld.cpp): the same calls, results and records.
#pragma once

#include "recognition/ZanFind.h"

namespace ZanFindOld {

std::size_t Amounts(std::u16string_view text, std::span<ZanFind::Found> found);
std::size_t Each(std::u16string_view text, std::span<ZanFind::Found> found);
std::size_t Likeliest(std::u16string_view text, std::span<const ZanFind::Found> found);

}  // namespace ZanFindOld
