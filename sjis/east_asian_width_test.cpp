/*
 * Checks display_columns under both settings for each character, so a row whose two counts differ
 * is an ambiguous one.
 */
#include "sjis/east_asian_width.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(DisplayColumnsTest, WideAlwaysTwoAmbiguousAsTheTerminalIsSet) {
  struct Case {
    char32_t c;
    int narrow;
    int wide;
  };
  // 0x115F and 0x1160 differ by one, so a range end that is off by one fails here; 0x10FFFD and
  // 0x10FFFF do the same near the top.
  const Case cases[] = {
      {U'a', 1, 1},     {0x00, 1, 1},    {U'ｱ', 1, 1},    {U'機', 2, 2},  {U'Ａ', 2, 2},
      {0x3000, 2, 2},   {0x1100, 2, 2},  {0x115F, 2, 2},  {0x1160, 1, 1},  // the ends of a range
      {0x1F600, 2, 2},  {0x2A6DF, 2, 2}, {0x3FFFD, 2, 2}, {U'○', 1, 2},   {U'×', 1, 2},
      {U'α', 1, 2},     {0x00A1, 1, 2},  {0xFFFD, 1, 2},  {0xE000, 1, 2}, {0x10FFFD, 1, 2},
      {0x10FFFF, 1, 1}, {0x20AC, 1, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(display_columns(c.c, AmbiguousWidth::kNarrow), c.narrow)
        << std::hex << static_cast<unsigned>(c.c);
    EXPECT_EQ(display_columns(c.c, AmbiguousWidth::kWide), c.wide)
        << std::hex << static_cast<unsigned>(c.c);
  }
}

}  // namespace
}  // namespace qm
