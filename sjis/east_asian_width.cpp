/*
 * Counts terminal columns by binary search in two range tables: the wide one is asked first, the
 * ambiguous one only under kWide, and a character in neither counts one.
 */
#include "sjis/east_asian_width.h"

#include <algorithm>
#include <iterator>

namespace qm {
namespace {

struct CodePointRange {
  char32_t first;
  char32_t last;
};

#include "sjis/east_asian_width.inc"

// The ranges must ascend without overlap; then only the range found can hold c.
template <std::size_t N>
bool in_ranges(const CodePointRange (&ranges)[N], char32_t c) {
  // The first range that does not end before c.
  const CodePointRange* r = std::lower_bound(
      std::begin(ranges), std::end(ranges), c,
      [](const CodePointRange& range, char32_t point) { return range.last < point; });
  return r != std::end(ranges) && r->first <= c;
}

}  // namespace

int display_columns(char32_t c, AmbiguousWidth ambiguous) {
  if (in_ranges(kWideRanges, c)) return 2;
  if (ambiguous == AmbiguousWidth::kWide && in_ranges(kAmbiguousRanges, c)) return 2;
  return 1;
}

}  // namespace qm
