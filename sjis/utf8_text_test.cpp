/*
 * Checks the validator against accepted and rejected byte sequences, then walks one text character
 * by character, using each decoded length to find the next start.
 */
#include "sjis/utf8_text.h"

#include <gtest/gtest.h>

#include <string_view>

namespace qm {
namespace {

TEST(Utf8TextTest, TellsWellFormedTextFromOtherBytes) {
  struct Case {
    std::string_view text;
    bool well_formed;
  };
  // The views are measured up to the first NUL, so a case containing a NUL byte would be cut short
  // there.
  const Case cases[] = {
      {"", true},
      {"unit.dat", true},
      {"ユニット.dat", true},
      {"\xF0\x9F\x98\x80", true},   // U+1F600
      {"\xF4\x8F\xBF\xBF", true},   // U+10FFFF
      {"\x83\x86\x83\x6A", false},  // Shift-JIS ユニ
      {"\x80", false},              // stray continuation byte
      {"\xC0\xAF", false},          // overlong "/"
      {"\xE0\x80\xAF", false},      // overlong "/"
      {"\xED\xA0\x80", false},      // surrogate
      {"\xF4\x90\x80\x80", false},  // above U+10FFFF
      {"\xE3\x83", false},          // cut off
      {"\xE3\x83\x41", false},      // continuation missing
  };
  for (const Case& c : cases) EXPECT_EQ(is_utf8(c.text), c.well_formed) << c.text;
}

TEST(Utf8TextTest, TakesCharactersOfWellFormedText) {
  // One character of each length, 10 bytes in all; C2 9B gives 0x02 << 6 | 0x1B = 0x9B.
  std::string_view text = "a\xC2\x9B\xE3\x83\xA6\xF0\x9F\x98\x80";
  const Utf8Char expected[] = {{U'a', 1}, {0x9B, 2}, {U'ユ', 3}, {0x1F600, 4}};
  std::size_t pos = 0;
  for (const Utf8Char& e : expected) {
    Utf8Char c = utf8_char_at(text, pos);
    EXPECT_EQ(c.point, e.point);
    EXPECT_EQ(c.length, e.length);
    pos += c.length;
  }
  EXPECT_EQ(pos, text.size());
}

}  // namespace
}  // namespace qm
