// Decimal numbers as the unit data file and the command line write them.
#pragma once

#include <cstdint>
#include <string_view>

namespace qm {

// Skips ASCII blanks and tabs (nothing else: not CR, LF, VT or FF), takes
// one "+" or "-", then the decimal digits up to the first other byte. The
// digits accumulate modulo 2^32, so a number too long for 32 bits wraps
// instead of failing. No digits give 0.
std::int32_t read_number(std::string_view text);

}  // namespace qm
