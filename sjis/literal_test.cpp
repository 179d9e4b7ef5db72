/*
 * Checks the bytes that _sj literals hold, first literal by literal against byte lists, then in
 * one mixed line whose size, tail and terminator are checked.
 */
#include "sjis/literal.h"

#include <gtest/gtest.h>

#include <string>

namespace qm {
namespace {

// Takes ints because a value such as 0x83 in braces would be a narrowing error for a signed char.
std::string bytes(std::initializer_list<int> codes) {
  std::string s;
  for (int c : codes) s.push_back(static_cast<char>(c));
  return s;
}

TEST(SjisLiteral, ConvertsToCodePage932Bytes) {
  struct Case {
    std::string_view converted;
    std::string expected;
  };
  const Case cases[] = {
      {"ア"_sj, bytes({0x83, 0x41})},
      {"推"_sj, bytes({0x90, 0x84})},
      {"表"_sj, bytes({0x95, 0x5C})},
      {"－"_sj, bytes({0x81, 0x7C})},
      {"￥"_sj, bytes({0x81, 0x8F})},
      {"￣"_sj, bytes({0x81, 0x50})},
      {"”"_sj, bytes({0x81, 0x68})},
      {"’"_sj, bytes({0x81, 0x66})},
      {"‘"_sj, bytes({0x81, 0x65})},
      {"　"_sj, bytes({0x81, 0x40})},
      {"ｶﾞ"_sj, bytes({0xB6, 0xDE})},
      {"A\\~\n"_sj, "A\\~\n"},
      {""_sj, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(std::string(c.converted), c.expected);
}

TEST(SjisLiteral, MixedTextKeepsOrderAndLength) {
  constexpr const auto& line = "読み込みエラー -> \"%s\"\n"_sj;
  // The seven Japanese characters take two bytes each, 14 in all, and the ASCII tail with its line
  // feed takes nine.
  EXPECT_EQ(line.size(), 14u + 9u);
  EXPECT_EQ(std::string(line.view().substr(14)), " -> \"%s\"\n");
  EXPECT_EQ(line.c_str()[line.size()], '\0');
}

}  // namespace
}  // namespace qm
