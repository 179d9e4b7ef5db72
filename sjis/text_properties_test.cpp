// What must hold for any bytes at all, malformed Shift-JIS included: names
// come from files that may be hostile.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "sjis/chars.h"
#include "sjis/fit.h"
#include "sjis/literal.h"
#include "sjis/strings.h"

namespace qm {
namespace {

bool is_boundary(std::string_view s, std::size_t pos) {
  std::size_t at = 0;
  while (at < pos) at = next_char(s, at);
  return at == pos;
}

// The code of the last whole character, or 0 for none.
std::uint16_t last_char(std::string_view s) {
  std::uint16_t code = 0;
  for (std::size_t pos = 0; pos < s.size(); pos = next_char(s, pos)) code = char_code_at(s, pos);
  return code;
}

// Texts weighted towards the bytes that matter: lead bytes, blanks,
// punctuation and bytes that are also second bytes.
std::string random_text(std::mt19937& rng) {
  static const unsigned char kBytes[] = {0x20, 0x40, 0x41, 0x5C, 0x5F, 0x7E, 0x81, 0x82, 0x83,
                                         0x9F, 0xA5, 0xB6, 0xDE, 0xDF, 0xE0, 0xFC, 0xFD, 0x2D};
  std::uniform_int_distribution<int> length(0, 40);
  std::uniform_int_distribution<int> pick(0, sizeof kBytes);
  std::uniform_int_distribution<int> any(0, 255);
  std::string s;
  for (int n = length(rng); n > 0; --n) {
    int i = pick(rng);
    s.push_back(static_cast<char>(i == sizeof kBytes ? any(rng) : kBytes[i]));
  }
  return s;
}

TEST(SjisTextProperties, HoldForArbitraryBytes) {
  std::mt19937 rng(20240611);
  for (int round = 0; round < 20000; ++round) {
    const std::string s = random_text(rng);
    const std::string set = random_text(rng).substr(0, 6);

    std::string half = to_half_width(s);
    EXPECT_LE(half.size(), s.size());
    EXPECT_LE(to_full_width(s).size(), 2 * s.size());

    std::optional<std::string> trimmed = trim_trailing_blanks(s);
    ASSERT_TRUE(trimmed.has_value());
    EXPECT_EQ(s.compare(0, trimmed->size(), *trimmed), 0);
    EXPECT_NE(last_char(*trimmed), 0x20);
    EXPECT_NE(last_char(*trimmed), 0x8140);

    for (std::size_t found :
         {find_any_char(s, set), find_char(s, char_code_at(set, 0)), find_substring(s, set)}) {
      EXPECT_TRUE(found == npos || is_boundary(s, found)) << found;
    }

    for (std::int16_t width : {1, 2, 3, 9, 12, 24}) {
      std::optional<std::string> fitted = fit_to_width(width, s);
      ASSERT_TRUE(fitted.has_value());
      ASSERT_EQ(fitted->size(), static_cast<std::size_t>(width)) << s;
      EXPECT_FALSE(is_lead_at(static_cast<std::int16_t>(width - 1), *fitted)) << s;
    }

    std::string item;
    append_labelled(item, "+3", 24, s, false);
    EXPECT_EQ(item.size(), 25u) << s;
  }
}

// The ways of walking a text that stop early or look back from the end,
// held to a walk over the whole text from its start, as the report made
// them before: the same results on any bytes.
std::size_t find_substring_by_walk(std::string_view s, std::string_view sub) {
  for (std::size_t pos = 0; pos + sub.size() <= s.size(); pos = next_char(s, pos)) {
    if (s.substr(pos, sub.size()) == sub) return pos;
  }
  return npos;
}

std::size_t trimmed_length_by_walk(std::string_view s) {
  std::size_t cut = s.size();
  for (std::size_t pos = 0; pos < s.size(); pos = next_char(s, pos)) {
    std::uint16_t code = char_code_at(s, pos);
    if (code == ' ' || code == 0x8140) {
      if (cut == s.size()) cut = pos;
    } else {
      cut = s.size();
    }
  }
  return cut;
}

std::string fit_by_whole_forms(std::int16_t width, std::string_view name) {
  const auto columns = static_cast<std::size_t>(width);
  std::string text;
  if (name.size() <= columns) {
    text.assign(name);
  } else {
    text = to_half_width(name);
    if (text.size() > columns) {
      std::size_t cut = span_to_any_char(name, "･・=＝&＆ 　:：;；_＿+＋-－*＊"_sj);
      if (cut <= columns) {
        text.assign(name, 0, cut);
      } else {
        text.resize(span_to_any_char(text, "･・=＝&＆ 　:：;；_＿+＋-－*＊"_sj));
        if (text.size() > columns) text.resize(columns);
      }
    }
  }
  if (!text.empty() && is_lead_at(static_cast<std::int16_t>(text.size() - 1), text)) {
    text.pop_back();
  }
  text.resize(columns, ' ');
  return text;
}

TEST(SjisTextProperties, WalksThatStopEarlyGiveWhatWholeWalksGive) {
  std::mt19937 rng(932);
  for (int round = 0; round < 20000; ++round) {
    std::string s = random_text(rng);
    if (round % 3 == 0) s += round % 2 ? "  " : "\x81\x40 ";
    const std::string sub = random_text(rng).substr(0, 1 + round % 4);
    EXPECT_EQ(find_substring(s, sub), find_substring_by_walk(s, sub)) << s << " " << sub;
    EXPECT_EQ(find_substring(s, "\x81\x5E\x82\x6C"), find_substring_by_walk(s, "\x81\x5E\x82\x6C"));
    EXPECT_EQ(trimmed_length(s), trimmed_length_by_walk(s)) << s;
    for (std::int16_t width : {1, 2, 3, 7, 9, 12, 24}) {
      EXPECT_EQ(fit_to_width(width, s), fit_by_whole_forms(width, s)) << width << " " << s;
      std::string bounded = "x";
      append_half_width(bounded, s, static_cast<std::size_t>(width));
      // Appended, not "x" + ...: g++ 12 at -O3 warns of an overlap there
      // that cannot happen.
      std::string whole = "x";
      whole += to_half_width(s);
      ASSERT_TRUE(whole.starts_with(bounded)) << s;
      EXPECT_TRUE(bounded == whole || bounded.size() > static_cast<std::size_t>(width) + 1) << s;
    }
  }
}

}  // namespace
}  // namespace qm
