/*
 * Runs a table of UTF-8 inputs, from plain ASCII to malformed sequences, through cp932_from_utf8
 * and compares the resulting bytes exactly.
 */
#include "sjis/from_utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "sjis/literal.h"

namespace qm {
namespace {

TEST(Cp932FromUtf8, EachCharacterBecomesItsCodeOrAQuestionMark) {
  struct Case {
    const char* name;
    std::string_view utf8;
    std::string cp932;
  };
  const Case cases[] = {
      {"ASCII, controls too", "unit 1.dat\t\x01", "unit 1.dat\t\x01"},
      {"kanji and kana", "星野ルカ.dat", "星野ルカ.dat"_sj.str()},
      {"half-width katakana", "ｱﾟ", "\xB1\xDF"},
      {"the code the encoder picks for a doubled character", "\u2252", "\x81\xE0"},
      {"full-width tilde", "\uFF5E", "\x81\x60"},
      {"not in the code page", "caf\u00E9\u301C", "caf??"},
      {"beyond the plane", "\U0001F600.dat", "?.dat"},
      {"stray continuation byte", "a\x80z", "a?z"},
      {"cut sequence at the end", "a\xE6\x98", "a?"},
      {"cut sequence before ASCII", "\xE6z", "?z"},
      {"overlong slash", "\xC0\xAF", "?"},
      {"surrogate", "\xED\xA0\x80", "?"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", "?"},
      {"empty", "", ""},
  };
  // A malformed sequence gives one '?' for all the bytes decode_one skips: E6 98 at the end is
  // skipped whole, while for E6 followed by z the length is 1, so the z survives.
  for (const Case& c : cases) {
    EXPECT_EQ(cp932_from_utf8(c.utf8), c.cp932) << c.name;
  }
}

}  // namespace
}  // namespace qm
