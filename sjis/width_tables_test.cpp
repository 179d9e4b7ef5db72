// The full-width/half-width correspondence, checked against the codes the
// tables are defined by.
#include <gtest/gtest.h>

#include <cstdint>

#include "sjis/chars.h"

namespace qm {
namespace {

struct Pair {
  int byte;
  std::uint16_t code;
};

// The 33 printable ASCII characters that are neither digits nor letters.
constexpr Pair kAsciiSymbols[] = {
    {0x20, 0x8140}, {0x21, 0x8149}, {0x22, 0x8168}, {0x23, 0x8194}, {0x24, 0x8190}, {0x25, 0x8193},
    {0x26, 0x8195}, {0x27, 0x8166}, {0x28, 0x8169}, {0x29, 0x816A}, {0x2A, 0x8196}, {0x2B, 0x817B},
    {0x2C, 0x8143}, {0x2D, 0x817C}, {0x2E, 0x8144}, {0x2F, 0x815E}, {0x3A, 0x8146}, {0x3B, 0x8147},
    {0x3C, 0x8183}, {0x3D, 0x8181}, {0x3E, 0x8184}, {0x3F, 0x8148}, {0x40, 0x8197}, {0x5B, 0x816D},
    {0x5C, 0x818F}, {0x5D, 0x816E}, {0x5E, 0x814F}, {0x5F, 0x8151}, {0x60, 0x8165}, {0x7B, 0x816F},
    {0x7C, 0x8162}, {0x7D, 0x8170}, {0x7E, 0x8150},
};

TEST(WidthTables, FullWidthAsciiBothWays) {
  auto check = [](int byte, std::uint16_t code) {
    EXPECT_EQ(char_to_full_width(static_cast<unsigned char>(byte)), code) << std::hex << byte;
    EXPECT_EQ(char_to_half_width(code), byte) << std::hex << code;
  };
  for (const Pair& p : kAsciiSymbols) check(p.byte, p.code);
  for (int i = 0; i < 10; ++i) check(0x30 + i, static_cast<std::uint16_t>(0x824F + i));
  for (int i = 0; i < 26; ++i) check(0x41 + i, static_cast<std::uint16_t>(0x8260 + i));
  for (int i = 0; i < 26; ++i) check(0x61 + i, static_cast<std::uint16_t>(0x8281 + i));
}

TEST(WidthTables, KatakanaTableCodes) {
  const Pair cases[] = {
      {0xA1, 0x8142}, {0xA2, 0x8175}, {0xA3, 0x8176}, {0xA4, 0x8141}, {0xA5, 0x8145},
      {0xA6, 0x8392},                                                                  // ｦ ヲ
      {0xA7, 0x8340},                                                                  // ｧ ァ
      {0xAF, 0x8362},                                                                  // ｯ ッ
      {0xB0, 0x815B},                                                                  // ｰ ー
      {0xB1, 0x8341},                                                                  // ｱ ア
      {0xB2, 0x8343}, {0xB3, 0x8345}, {0xB6, 0x834A}, {0xB9, 0x8350}, {0xC5, 0x8369},  // ﾅ ナ
      {0xD0, 0x837E},  // ﾐ ミ, the last before the gap at 0x837F
      {0xD1, 0x8380},  // ﾑ ム
      {0xDC, 0x838F},  // ﾜ ワ
      {0xDD, 0x8393},  // ﾝ ン
      {0xDE, 0x814A}, {0xDF, 0x814B},
  };
  for (const Pair& p : cases) {
    EXPECT_EQ(char_to_full_width(static_cast<unsigned char>(p.byte)), p.code) << std::hex << p.byte;
    EXPECT_EQ(char_to_half_width(p.code), p.byte) << std::hex << p.code;
  }
}

TEST(WidthTables, HalfWidthRoundTripsThroughFullWidth) {
  for (int b = 0x20; b <= 0x7E; ++b) {
    EXPECT_EQ(char_to_half_width(char_to_full_width(static_cast<unsigned char>(b))), b) << b;
  }
  for (int b = 0xA1; b <= 0xDF; ++b) {
    std::uint16_t full = char_to_full_width(static_cast<unsigned char>(b));
    EXPECT_GE(full, 0x100) << b;
    EXPECT_EQ(char_to_half_width(full), b) << b;
  }
}

TEST(WidthTables, KanaOfBothScriptsByNearestSound) {
  const Pair cases[] = {
      {0xB6, 0x834B}, {0xB6, 0x82AA},  // ガ が
      {0xCA, 0x8370}, {0xCA, 0x82CF},  // パ ぱ
      {0xB3, 0x8394},                  // ヴ
      {0xA7, 0x829F}, {0xAF, 0x82C1},  // ぁ っ
      {0xAC, 0x82E1}, {0xAE, 0x82E5},  // ゃ ょ
      {0xDC, 0x838E}, {0xDC, 0x82EC},  // ヮ ゎ
      {0xB6, 0x8395}, {0xB9, 0x8396},  // ヵ ヶ
      {0xB2, 0x8390}, {0xB2, 0x82EE},  // ヰ ゐ
      {0xB4, 0x8391}, {0xB4, 0x82EF},  // ヱ ゑ
      {0xA6, 0x82F0}, {0xDD, 0x82F1},  // を ん
  };
  for (const Pair& p : cases) EXPECT_EQ(char_to_half_width(p.code), p.byte) << std::hex << p.code;

  // Every hiragana gives what the katakana of the same sound gives; the
  // katakana run on past the trail byte 0x7F, which no character uses.
  for (std::uint16_t h = 0x829F; h <= 0x82F1; ++h) {
    int index = h - 0x829F;
    auto katakana = static_cast<std::uint16_t>(0x8340 + index + (index >= 0x3F ? 1 : 0));
    EXPECT_EQ(char_to_half_width(h), char_to_half_width(katakana)) << std::hex << h;
  }
  for (std::uint16_t k = 0x8340; k <= 0x8396; ++k) {
    if (k == 0x837F) continue;
    std::uint16_t half = char_to_half_width(k);
    EXPECT_TRUE(half >= 0xA6 && half <= 0xDD) << std::hex << k << " gives " << half;
  }
}

TEST(WidthTables, CodesWithoutAnotherForm) {
  const std::uint16_t no_half_width[] = {
      0x815F, 0x8160, 0x814D, 0x8167,  // ＼ ～ ｀ “ are not in the table
      0x9084, 0x95B5,                  // kanji
      0x83BF, 0x8440,                  // Greek α, Cyrillic А
      0x837F, 0x8397, 0x829E, 0x82F2,  // beside the kana ranges
      0x0041, 0x00B1, 0x0000,          // single-byte codes
  };
  for (std::uint16_t code : no_half_width) {
    EXPECT_EQ(char_to_half_width(code), code) << std::hex << code;
  }
  const int no_full_width[] = {0x00, 0x09, 0x1F, 0x7F, 0x80, 0x81, 0xA0, 0xE0, 0xFD, 0xFF};
  for (int b : no_full_width) {
    EXPECT_EQ(char_to_full_width(static_cast<unsigned char>(b)), b) << std::hex << b;
  }
}

}  // namespace
}  // namespace qm
