/*
 * Exercises the string helpers on Shift-JIS text, mainly where byte and character boundaries
 * disagree. Tables drive the clamping, width and trimming checks, and the remaining tests call the
 * helpers directly. Expected texts are _sj literals where they can be read, and byte lists where
 * they hold a lone lead byte or the exact bytes matter.
 */
#include "sjis/strings.h"

#include <gtest/gtest.h>

#include <string>

#include "sjis/literal.h"
#include "support/bytes.h"

namespace qm {
namespace {

using test::bytes;

TEST(SjisStrings, SubstringClampsToTheSource) {
  struct Case {
    // Rows must fit in int16_t, since the loop casts both numbers down before the call.
    int start;
    int count;
    std::string expected;
  };
  const Case cases[] = {
      {1, 10, "ABCDEFGHIJ"},
      {11, 8, "KLMNOPQR"},
      {11, 20, "KLMNOPQR"},
      {0, 3, "ABC"},
      {-5, 3, "ABC"},
      {18, 5, "R"},
      {19, 3, ""},
      {5, 0, ""},
      {5, -2, ""},
      {32767, 32767, ""},
      {-32768, 32767, "ABCDEFGHIJKLMNOPQR"},
  };
  // The source is 18 bytes long: start 11 with count 20 is cut to 18 - 11 + 1 = 8 bytes, and start
  // 19 leaves a count of 0.
  const std::string src = "ABCDEFGHIJKLMNOPQR";
  for (const Case& c : cases) {
    auto start = static_cast<std::int16_t>(c.start);
    auto count = static_cast<std::int16_t>(c.count);
    EXPECT_EQ(substring(src, start, count), c.expected) << c.start << ", " << c.count;
  }
  EXPECT_EQ(substring("表示"_sj, 2, 2), bytes({0x5C, 0x8E}));  // a byte range, not characters
}

TEST(SjisStrings, AppendCharAndFill) {
  std::string s = "ab";
  append_char(s, 'c');
  append_char(s, '\0');
  append_fill(s, '-', 3);
  append_fill(s, '*', 0);
  append_fill(s, '*', -4);
  EXPECT_EQ(s, "abc---");
}

TEST(SjisStrings, WidthConversions) {
  struct Case {
    std::string full;
    std::string half;
  };
  const Case to_half[] = {
      {"ビームライフル"_sj.str(), "ﾋﾞｰﾑﾗｲﾌﾙ"_sj.str()},
      {"がんばれ"_sj.str(), "ｶﾞﾝﾊﾞﾚ"_sj.str()},
      {"ガトリング砲"_sj.str(), "ｶﾞﾄﾘﾝｸﾞ砲"_sj.str()},
      {"ＡＢＣ　１２"_sj.str(), "ABC 12"},
      {"ぱんち"_sj.str(), "ﾊﾟﾝﾁ"_sj.str()},
      {"ヴァルキリー"_sj.str(), "ｳﾞｧﾙｷﾘｰ"_sj.str()},
      {"ヵヶヮゐゑ"_sj.str(), "ｶｹﾜｲｴ"_sj.str()},
      {"「テスト」・ー"_sj.str(), "｢ﾃｽﾄ｣･ｰ"_sj.str()},
      {"￥￣”’‘"_sj.str(), "\\~\"'`"},
      {"＼～｀“αЖ推"_sj.str(), "＼～｀“αЖ推"_sj.str()},  // no half-width form
      {"ab\\~ｱ\t"_sj.str(), "ab\\~ｱ\t"_sj.str()},        // single bytes stay
      {bytes({0x82, 0x60, 0x81}), bytes({0x41, 0x81})},  // a lone lead at the end stays
      {"", ""},
  };
  for (const Case& c : to_half) EXPECT_EQ(to_half_width(c.full), c.half) << c.full;

  // Here half is the input and full the expected result, the reverse of the table above.
  const Case to_full[] = {
      {"ＡＢＣ　１２"_sj.str(), "ABC 12"},
      {"－１２"_sj.str(), "-12"},
      {"カ゛ン"_sj.str(), "ｶﾞﾝ"_sj.str()},  // each byte by itself: not ガン
      {"￥￣"_sj.str(), "\\~"},
      {"”’‘"_sj.str(), "\"'`"},
      {"推ア"_sj.str(), "推ア"_sj.str()},  // double-byte characters stay
      {bytes({0x00, 0x7F, 0x80, 0xA0, 0xFD}), bytes({0x00, 0x7F, 0x80, 0xA0, 0xFD})},
      {bytes({0x82, 0x60, 0x81}), bytes({0x41, 0x81})},
  };
  for (const Case& c : to_full) EXPECT_EQ(to_full_width(c.half), c.full) << c.half;

  // Back and forth keeps full-width ASCII.
  for (int b = 0x20; b <= 0x7E; ++b) {
    std::string one(1, static_cast<char>(b));
    std::string full = to_full_width(one);
    // The comparison is made on the full-width side: 0x5C becomes ￥, goes back to 0x5C and must
    // give ￥ again.
    EXPECT_EQ(to_full_width(to_half_width(full)), full) << b;
  }
}

TEST(SjisStrings, TrimTrailingBlanks) {
  struct Case {
    std::string s;
    std::string expected;
  };
  // In 88 81 40 the last two bytes match a full-width space, but 0x81 is the trail byte of 0x88,
  // so nothing is trimmed.
  const Case cases[] = {
      {"ABC　 "_sj.str(), "ABC"},
      {"A B", "A B"},
      {"  ", ""},
      {"　"_sj.str(), ""},
      {"", ""},
      {"  A", "  A"},
      {"A\t", "A\t"},
      {"＝"_sj.str(), "＝"_sj.str()},                          // ends in 0x81, no blank
      {bytes({0x88, 0x81, 0x40}), bytes({0x88, 0x81, 0x40})},  // 0x81 0x40 off a boundary
      {"機体 　名　"_sj.str(), "機体 　名"_sj.str()},
  };
  for (const Case& c : cases) {
    std::optional<std::string> trimmed = trim_trailing_blanks(c.s);
    // Stops the test here, since the next line dereferences the optional.
    ASSERT_TRUE(trimmed.has_value());
    EXPECT_EQ(*trimmed, c.expected) << c.s;
  }
}

TEST(SjisStrings, CharacterTests) {
  const std::string eq_x = "＝X"_sj.str();  // 0x81 0x81 0x58
  EXPECT_TRUE(is_lead_at(0, eq_x));
  EXPECT_FALSE(is_lead_at(1, eq_x));
  EXPECT_FALSE(is_lead_at(2, eq_x));
  EXPECT_FALSE(is_lead_at(-1, eq_x));
  EXPECT_FALSE(is_lead_at(3, eq_x));
  EXPECT_FALSE(is_lead_at(0, "X＝"_sj));
  EXPECT_TRUE(is_lead_at(1, "X＝"_sj));
  // A lead byte counts even when no trail byte follows it.
  EXPECT_TRUE(is_lead_at(1, bytes({0x41, 0x81})));

  EXPECT_TRUE(contains_all_chars("白投"_sj, "投擲白兵"_sj));
  EXPECT_FALSE(contains_all_chars("白投"_sj, "白兵"_sj));
  // The backslash is 0x5C, also the trail byte of 表 (95 5C); the search goes by whole characters,
  // so it is not found.
  EXPECT_FALSE(contains_all_chars("\\"_sj, "表"_sj));
  EXPECT_TRUE(contains_all_chars("", "abc"));
  // Half a character at the end of chars is looked for as lead * 256,
  // which no text holds.
  EXPECT_FALSE(contains_all_chars(bytes({0x41, 0x81}), bytes({0x41, 0x81})));

  EXPECT_EQ(count_char(0x9084, "推推進"_sj), 2);
  EXPECT_EQ(count_char(0x5C, "表"_sj), 0);
  EXPECT_EQ(count_char(0x5C, "表\\\\"_sj), 2);
  // The text is six bytes of 0x81. Each search resumes after the whole character found, so pairs
  // that straddle two characters are not counted: 3 hits, not 5.
  EXPECT_EQ(count_char(0x8181, "＝＝＝"_sj), 3);
  EXPECT_EQ(count_char(0, bytes({0x00, 0x00})), 0);
}

}  // namespace
}  // namespace qm
