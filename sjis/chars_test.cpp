#include "sjis/chars.h"

#include <gtest/gtest.h>

#include <string>

#include "sjis/literal.h"
#include "support/bytes.h"

namespace qm {
namespace {

using test::bytes;

TEST(SjisChars, LeadBytesAndStepping) {
  for (int b = 0; b < 256; ++b) {
    bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    EXPECT_EQ(is_lead_byte(static_cast<unsigned char>(b)), lead) << b;
  }
  const std::string s = "Aア"_sj.str() + bytes({0xB1, 0x90});  // A, ア, ｱ, a lone lead
  EXPECT_EQ(next_char(s, 0), 1u);
  EXPECT_EQ(next_char(s, 1), 3u);
  EXPECT_EQ(next_char(s, 3), 4u);
  EXPECT_EQ(next_char(s, 4), 6u);  // steps over the missing second byte
  EXPECT_EQ(next_char(s, npos), npos);

  EXPECT_EQ(char_code_at(s, 0), 0x41);
  EXPECT_EQ(char_code_at(s, 1), 0x8341);
  EXPECT_EQ(char_code_at(s, 3), 0xB1);
  EXPECT_EQ(char_code_at(s, 4), 0x9000);
  EXPECT_EQ(char_code_at(s, 5), 0);
  EXPECT_EQ(char_code_at("推"_sj, 0), 0x9084);
}

TEST(SjisChars, SearchesMatchWholeCharactersAtBoundaries) {
  enum Kind { kChar, kAny, kSpan, kSubstring };
  struct Case {
    Kind kind;
    std::string s;
    std::string query;  // the code's character, the set, or the text
    std::size_t expected;
  };
  const Case cases[] = {
      // The second byte of 表 is 0x5C, of ＝ 0x81: neither is a character.
      {kChar, "表"_sj.str(), "\\", npos},
      {kChar, "表\\"_sj.str(), "\\", 2},
      {kChar, "＝X"_sj.str(), bytes({0x81, 0x58}), npos},
      {kChar, "＝X"_sj.str(), "＝"_sj.str(), 0},
      {kChar, "＝X"_sj.str(), "X", 2},
      {kChar, "推推進"_sj.str(), "進"_sj.str(), 4},
      {kChar, "abc", "d", npos},
      {kChar, bytes({0x41, 0x81}), bytes({0x81, 0x00}), npos},  // a lone lead ends the search
      {kAny, "Ｒ"_sj.str(), "ＭＲＧ"_sj.str(), 0},
      {kAny, "機体ＡＧＢ"_sj.str(), "ＭＲＧ"_sj.str(), 6},
      {kAny, "ＭＲＧ"_sj.str(), "MRG", npos},
      {kAny, "l", "ＭＲＧ"_sj.str(), npos},  // 0x6C, the second byte of Ｍ
      {kAny, "abc", "", npos},
      {kSpan, "Heavy Rifle", " =", 5},
      {kSpan, "大型＝砲"_sj.str(), "=＝"_sj.str(), 4},
      {kSpan, "表示"_sj.str(), "\\", 4},
      {kSpan, "", "=", 0},
      {kSubstring, "ビームライフル"_sj.str(), "ライ"_sj.str(), 6},
      {kSubstring, "表示"_sj.str(), bytes({0x5C, 0x8E}), npos},  // straddles two characters
      {kSubstring, "A表\\"_sj.str(), "\\", 3},
      {kSubstring, "abc", "", 0},
      {kSubstring, "ab", "abc", npos},
  };
  for (const Case& c : cases) {
    std::size_t got = npos;
    switch (c.kind) {
      case kChar: got = find_char(c.s, char_code_at(c.query, 0)); break;
      case kAny: got = find_any_char(c.s, c.query); break;
      case kSpan: got = span_to_any_char(c.s, c.query); break;
      case kSubstring: got = find_substring(c.s, c.query); break;
    }
    EXPECT_EQ(got, c.expected) << "kind " << c.kind << " in \"" << c.s << "\" for \"" << c.query
                               << "\"";
  }
  EXPECT_EQ(find_char(bytes({0x41, 0x00, 0x42}), 0), npos);  // code 0 is never found
}

}  // namespace
}  // namespace qm
