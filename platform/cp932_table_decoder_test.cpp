#include "platform/cp932_table_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/cp932_decoder.h"

namespace qm {
namespace {

struct Converted {
  std::string utf8;
  std::size_t read = 0;
  bool unmapped = false;
};

template <typename Convert>
Converted convert_with(Convert convert, std::string_view text) {
  char out[64];
  Cp932Decoder::Step step = convert(text, out, sizeof out);
  return Converted{std::string(out, step.written), step.read, step.unmapped};
}

Converted by_table(std::string_view text) { return convert_with(convert_cp932_by_table, text); }

// Every character the UTF-8 sink hands over: ASCII, the half-width
// katakana and every lead byte with every trail byte.
std::vector<std::string> every_character() {
  std::vector<std::string> characters;
  for (int b = 0; b < 0x80; ++b) characters.push_back(std::string(1, static_cast<char>(b)));
  for (int b = 0xA1; b <= 0xDF; ++b) characters.push_back(std::string(1, static_cast<char>(b)));
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    if (lead > 0x9F && lead < 0xE0) continue;
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      if (trail == 0x7F) continue;
      characters.push_back({static_cast<char>(lead), static_cast<char>(trail)});
    }
  }
  return characters;
}

std::string hex(std::string_view bytes) {
  std::string s;
  for (char c : bytes) {
    static const char kDigits[] = "0123456789ABCDEF";
    auto b = static_cast<unsigned char>(c);
    s += kDigits[b >> 4];
    s += kDigits[b & 15];
  }
  return s;
}

// The table must decode as the system does, so that a page and a terminal
// show a file alike: here the system is iconv, under Wine the Windows API.
TEST(Cp932TableDecoder, DecodesEveryCharacterAsTheSystemDoes) {
  Cp932Decoder system;
  if (!system.available()) GTEST_SKIP() << "this system has no code page 932 converter";
  auto by_system = [&](std::string_view text, char* dst, std::size_t room) {
    return system.convert(text, dst, room);
  };
  int defined = 0;
  for (const std::string& c : every_character()) {
    Converted expected = convert_with(by_system, c);
    Converted got = by_table(c);
    EXPECT_EQ(hex(got.utf8), hex(expected.utf8)) << hex(c);
    EXPECT_EQ(got.unmapped, expected.unmapped) << hex(c);
    EXPECT_EQ(got.read, expected.read) << hex(c);
    if (!got.unmapped) ++defined;
  }
  // 128 ASCII, 63 katakana and 9604 pairs (the NEC and IBM rows and the
  // user-defined area among them).
  EXPECT_EQ(defined, 128 + 63 + 9604);
}

TEST(Cp932TableDecoder, StopsAtTheFirstCharacterTheCodePageLacks) {
  struct Case {
    const char* name;
    std::string_view text;
    std::string utf8;
    std::size_t read;
    bool unmapped;
  };
  const Case cases[] = {
      {"all mapped", "a\x8B\x40\xB1", "a機\uFF71", 4, false},
      {"undefined pair", "a\x85\x40z", "a", 1, true},
      {"lone lead at the end", "ab\x81", "ab", 2, true},
      {"0x80", "\x80", "", 0, true},
      {"0xA0", "x\xA0", "x", 1, true},
      {"0xFD", "\xFD", "", 0, true},
      {"empty", "", "", 0, false},
  };
  for (const Case& c : cases) {
    Converted got = by_table(c.text);
    EXPECT_EQ(got.utf8, c.utf8) << c.name;
    EXPECT_EQ(got.read, c.read) << c.name;
    EXPECT_EQ(got.unmapped, c.unmapped) << c.name;
  }
}

// A room too small for the rest stops the step after whole characters; the
// caller goes on from there and gets the same text as in one step.
TEST(Cp932TableDecoder, FillsTheRoomWithWholeCharactersOnly) {
  std::string text;
  for (int i = 0; i < 40; ++i) text += i % 3 == 0 ? "\x8B\x40" : i % 3 == 1 ? "a" : "\xB1";
  for (std::size_t room : {3u, 4u, 5u, 16u, 17u}) {
    std::string utf8;
    std::string_view rest = text;
    while (!rest.empty()) {
      char out[32];
      Cp932Decoder::Step step = convert_cp932_by_table(rest, out, room);
      ASSERT_FALSE(step.unmapped);
      ASSERT_GT(step.read, 0u) << "room " << room;
      ASSERT_LE(step.written, room);
      utf8.append(out, step.written);
      rest.remove_prefix(step.read);
    }
    char whole[256];
    Cp932Decoder::Step step = convert_cp932_by_table(text, whole, sizeof whole);
    EXPECT_EQ(utf8, std::string(whole, step.written)) << "room " << room;
  }
}

}  // namespace
}  // namespace qm
