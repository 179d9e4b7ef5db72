// How many columns a terminal gives a character, from Unicode's East
// Asian Width property (the table in east_asian_width.inc is generated
// from Unicode's EastAsianWidth.txt by tools/gen_east_asian_width.py).
//
// Wide and full-width characters (kanji, kana, the full-width forms) take
// two columns everywhere. The ambiguous ones (○ × ※, Greek, Cyrillic, box
// drawing, the private use area, U+FFFD) take one column on most
// terminals and two on those set up for East Asian text. Every other
// character counts one: the property does not tell combining marks, and
// code page 932 has none.
#pragma once

namespace qm {

enum class AmbiguousWidth { kNarrow, kWide };

int display_columns(char32_t c, AmbiguousWidth ambiguous);

}  // namespace qm
