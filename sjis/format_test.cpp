#include "sjis/format.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "sjis/literal.h"

namespace qm {
namespace {

// What snprintf itself writes, appended to prefix.
template <typename... Args>
std::string by_snprintf(const std::string& prefix, const char* format, Args... args) {
  int n = std::snprintf(nullptr, 0, format, args...);
  EXPECT_GE(n, 0) << format;
  if (n < 0) return prefix;
  std::string text(static_cast<std::size_t>(n) + 1, '\0');
  std::snprintf(text.data(), text.size(), format, args...);
  text.pop_back();
  return prefix + text;
}

template <typename... Args>
void expect_as_snprintf(const char* format, Args... args) {
  for (std::string prefix : {"", "row: "}) {
    std::string text = prefix;
    append_format(text, format, args...);
    EXPECT_EQ(text, by_snprintf(prefix, format, args...)) << "format: " << format;
  }
}

TEST(AppendFormat, IntegersAsSnprintfWritesThem) {
  for (int v : {0, 1, -1, 7, -35, 12345, INT_MAX, INT_MIN}) {
    expect_as_snprintf("%d", v);
    expect_as_snprintf("%i", v);
    expect_as_snprintf("%5d", v);
    expect_as_snprintf("%-4d|", v);
    expect_as_snprintf("[%2d%3d]", v, v / -3);  // -v would overflow for INT_MIN
    for (int width : {0, 1, 3, -3, 12}) expect_as_snprintf("%*d", width, v);
  }
  for (std::int16_t v : {std::int16_t{-32768}, std::int16_t{0}, std::int16_t{999}}) {
    expect_as_snprintf("%6d%-3d", v, v);
  }
  expect_as_snprintf("%ld %ld", LONG_MIN, LONG_MAX);
  expect_as_snprintf("%lld", LLONG_MIN);
  expect_as_snprintf("%d", true);
  expect_as_snprintf("100%% %d%%", 50);
  std::string text = "a";
  append_format(text, "b 100%% c");
  EXPECT_EQ(text, "ab 100% c");
  expect_as_snprintf("機体重量　　：%4d [ FRAME:%-4dENGIN:%-4d]\n"_sj.c_str(), 200, -5, 40);
}

TEST(AppendInt, AsPercentStarDWritesIt) {
  // Every count of digits, either side of where it changes, in every width
  // written in place and either side of the widest, and random values; the
  // long long path of append_format alike.
  std::vector<int> values = {0, INT_MAX, INT_MIN, INT_MIN + 1};
  for (long long power = 1; power <= 1000000000; power *= 10) {
    for (long long v : {power - 1, power, power + 1}) {
      values.push_back(static_cast<int>(v));
      values.push_back(static_cast<int>(-v));
    }
  }
  std::mt19937 rng(20261221);
  for (int i = 0; i < 200; ++i) {
    values.push_back(static_cast<int>(rng()));
    values.push_back(static_cast<int>(rng() % 20000) - 10000);
  }
  for (int v : values) {
    for (int width = -34; width <= 34; ++width) {
      std::string text = "row: ";
      append_int(text, v, width);
      ASSERT_EQ(text, by_snprintf("row: ", "%*d", width, v)) << v << " in " << width;
    }
    for (int width : {300, -300}) {
      std::string text = "row: ";
      append_int(text, v, width);
      EXPECT_EQ(text, by_snprintf("row: ", "%*d", width, v)) << v << " in " << width;
    }
    expect_as_snprintf("%d|%5d|%-7d|%32d|%33d", v, v, v, v, v);
    expect_as_snprintf("%lld|%20lld", static_cast<long long>(v) * 1000003,
                       -static_cast<long long>(v));
  }
}

TEST(LineBuilder, WritesWhatTheFormatWouldWrite) {
  // Lines of text and integers, some wider than the builder's buffer, so
  // that it fills and hands over its text on the way.
  for (int v : {0, 7, -35, 12345, INT_MAX, INT_MIN}) {
    for (int width : {0, 3, -3, 12, -12, 300}) {
      for (std::size_t words : {1u, 40u}) {
        std::string text = "row: ";
        std::string expected = "row: ";
        LineBuilder line(text);
        for (std::size_t i = 0; i < words; ++i) {
          line.text("重量:"_sj).integer(v, width).text(" ]");
          expected += by_snprintf("", "%s%*d ]", "重量:"_sj.c_str(), width, v);
        }
        line.flush();
        EXPECT_EQ(text, expected) << v << " in " << width << ", " << words << " times";
      }
    }
  }
  std::string text = "a";
  LineBuilder line(text);
  const std::string long_text(1000, 'x');
  line.text("b").text(long_text).put('c');
  line.flush();
  EXPECT_EQ(text, "ab" + long_text + "c");
  // Fixed text that fills the buffer to its last byte, or to one short of
  // it, then a '%' or the blanks of a width: each goes after the text.
  const std::string full(LineBuilder::kRoom, 'f');
  expect_as_snprintf((full + "%%%d|").c_str(), 5);
  expect_as_snprintf((full.substr(1) + "%3s|").c_str(), "x");
  expect_as_snprintf((full.substr(1) + "%-4d|").c_str(), 7);
}

TEST(AppendFormat, StringsAsSnprintfWritesThem) {
  // Widths count bytes; a string of either width, empty, or longer than
  // any row, beside integers.
  for (const char* s : {"", "ab", "名前"_sj.c_str(), "(null)"}) {
    expect_as_snprintf("%s", s);
    expect_as_snprintf("[%5s|%-5s]", s, s);
    for (int width : {0, 3, -6, 300}) expect_as_snprintf("%*s.", width, s);
    expect_as_snprintf("%s／%s歳、%s\n戦績　　　　：%5d戦"_sj.c_str(), s, "25", s, -7);
  }
  const std::string long_text(1000, 'x');
  expect_as_snprintf("<%s>%d", long_text.c_str(), 3);
  char mutable_text[] = "text";
  expect_as_snprintf("%s %ld", mutable_text, 12L);
}

TEST(AppendFormat, OtherFormatsAsSnprintfWritesThem) {
  // Flags, precisions and conversions beyond plain integers, also after
  // integers that were already taken: nothing of them is kept twice.
  expect_as_snprintf("%05d", 42);
  expect_as_snprintf("%-05d", -42);
  expect_as_snprintf("%+d % d", 3, 3);
  expect_as_snprintf("%.3d", 7);
  expect_as_snprintf("%x %hd %c", 255, 65537, 65);
  expect_as_snprintf("x%d%05d", 1, 2);
  expect_as_snprintf("%5.1f％"_sj.c_str(), 66.66);
  expect_as_snprintf("%.2s|%5.1s", "名前"_sj.c_str(), "abc");
  expect_as_snprintf("%s %5.1f", "rate", 12.25);
  expect_as_snprintf("%s", std::string(300, 'x').c_str());  // longer than the small buffer
  // Results about the size of snprintf's small buffer (128 bytes): a
  // double goes to snprintf.
  for (std::size_t n : {126, 127, 128, 129, 300}) {
    expect_as_snprintf("%s %5.1f", std::string(n - 6, 'x').c_str(), 12.25);
  }
}

}  // namespace
}  // namespace qm
