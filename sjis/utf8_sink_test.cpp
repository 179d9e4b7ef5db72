#include "sjis/utf8_sink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cwchar>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp932_decoder.h"
#include "platform/cp932_table_decoder.h"

#include "platform/sink.h"
#include "sjis/utf8_text.h"
#include "support/utf8_check.h"

namespace qm {
namespace {

const std::string kFffd = "\xEF\xBF\xBD";

// Needs no converter of the system's: the table is in every build.
class Utf8SinkTest : public ::testing::Test {
 protected:
  // Converts `bytes` written in one piece, to the end.
  static std::string convert(std::string_view bytes, ColumnFill fill = ColumnFill::kNone) {
    StringSink target;
    Utf8Sink sink(target, fill);
    sink.write(bytes);
    sink.finish();
    return target.text;
  }
};

struct Case {
  const char* name;
  std::string_view cp932;
  std::string utf8;
};

TEST_F(Utf8SinkTest, ConvertsAsWindowsMapsCodePage932) {
  const Case cases[] = {
      {"full-width hyphen-minus", "\x81\x7C", "\uFF0D"},
      {"full-width yen sign", "\x81\x8F", "\uFFE5"},
      {"full-width tilde", "\x81\x60", "\uFF5E"},
      {"parallel to", "\x81\x61", "\u2225"},
      {"full-width not sign", "\x81\xCA", "\uFFE2"},
      {"backslash stays", "\\", "\\"},
      {"tilde stays", "~", "~"},
      {"half-width katakana", "\xB1\xDF", "\uFF71\uFF9F"},
      {"half-width katakana from the first", "\xA1\xB1\xB2", "｡ｱｲ"},
      {"kanji", "\x8B\x40\x91\xCC", "機体"},
      // The first and last lead bytes of each range, with the first and
      // last trail bytes.
      {"lead byte 0x81", "\x81\x40", "\u3000"},
      {"lead byte 0x9F", "\x9F\x40\x9F\xFC", "檗滌"},
      {"lead byte 0xE0", "\xE0\x40", "漾"},
      {"lead byte 0xFC", "\xFC\x40\xFC\x4B", "髜黑"},
      {"NEC special", "\x87\x40", "\u2460"},
      {"IBM extension", "\xFA\x40", "\u2170"},
      {"user-defined area, first", "\xF0\x40", "\uE000"},
      {"user-defined area, last", "\xF9\xFC", "\uE757"},
      {"line feed and tab", "a\tb\n", "a\tb\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(convert(c.cp932), c.utf8) << c.name;
  }
}

TEST_F(Utf8SinkTest, ReplacesWhatIsNotACharacterAndDropsNothing) {
  const Case cases[] = {
      {"0x80", "\x80", kFffd},
      {"0xA0", "\xA0", kFffd},
      {"0xFD-0xFF", "\xFD\xFE\xFF", kFffd + kFffd + kFffd},
      {"lead before a blank", "\x81 x", kFffd + " x"},
      {"lead before a line end", "\x81\nx", kFffd + "\nx"},
      {"lead before DEL", "\x81\x7F", kFffd + kFffd},
      {"pair the code page lacks", "a\x85\x40z", "a" + kFffd + "z"},
      {"pair after the last IBM kanji", "\xFC\x4C", kFffd},
      {"lead left at the end", "a\x81", "a" + kFffd},
      {"lead after lead", "\x81\x81\x40", "\uFF1D@"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(convert(c.cp932), c.utf8) << c.name;
  }
}

TEST_F(Utf8SinkTest, ControlsOtherThanLineFeedAndTabBecomeReplacements) {
  for (int byte = 0; byte < 0x80; ++byte) {
    if (byte >= 0x20 && byte < 0x7F) continue;
    std::string input = "a";
    input += static_cast<char>(byte);
    input += "b";
    std::string expected = byte == '\n' || byte == '\t' ? input : "a" + kFffd + "b";
    EXPECT_EQ(convert(input), expected) << "byte " << byte;
    // Also within a long run of printable ASCII, which is taken eight
    // bytes at a time, at each place of a word.
    for (std::size_t at = 0; at < 8; ++at) {
      std::string run(24, 'x');
      run[8 + at] = static_cast<char>(byte);
      std::string shown = run;
      if (byte != '\n' && byte != '\t') shown.replace(8 + at, 1, kFffd);
      EXPECT_EQ(convert(run), shown) << "byte " << byte << " at " << at;
    }
  }
  EXPECT_EQ(convert("\x1B[2J\r\a"), kFffd + "[2J" + kFffd + kFffd);
}

TEST_F(Utf8SinkTest, SplitWritesGiveTheSameText) {
  const std::string text =
      "ID \x81\x7C\x81\x8F\x81\x60 \xB1\x8B\x40\x91\xCC\x80\x81\n"
      "\x1B\x85\x40\x81\x61\x81\xCA\x81";
  const std::string whole = convert(text);
  for (std::size_t cut = 0; cut <= text.size(); ++cut) {
    StringSink target;
    Utf8Sink sink(target);
    sink.write(std::string_view(text).substr(0, cut));
    sink.flush();  // a flush between the halves changes nothing
    sink.write(std::string_view(text).substr(cut));
    sink.finish();
    EXPECT_EQ(target.text, whole) << "cut at " << cut;
  }
  StringSink target;
  Utf8Sink sink(target);
  for (char c : text) sink.write(std::string_view(&c, 1));
  sink.finish();
  EXPECT_EQ(target.text, whole) << "one byte at a time";
}

// The sink converts in one pass of its own; the system's converter, given
// the same text whole, must agree with it on every text of characters the
// code page defines, and the sink must give the same whatever the pieces
// it is given, on any bytes at all.
TEST_F(Utf8SinkTest, ConvertsAsTheSystemDoesInAnyPieces) {
  std::vector<std::string> defined;  // every character the code page has
  std::vector<std::string> other;    // and bytes that are none, or unsafe
  for (int b = 0x20; b < 0x7F; ++b) defined.push_back(std::string(1, static_cast<char>(b)));
  for (int b = 0xA1; b <= 0xDF; ++b) defined.push_back(std::string(1, static_cast<char>(b)));
  defined.push_back("\n");
  defined.push_back("\t");
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    if (lead > 0x9F && lead < 0xE0) continue;
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      if (trail == 0x7F) continue;
      std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
      (cp932_pair_scalar(static_cast<unsigned char>(lead), static_cast<unsigned char>(trail)) != 0
           ? defined
           : other)
          .push_back(pair);
    }
  }
  for (int b : {0x00, 0x1B, 0x0D, 0x7F, 0x80, 0xA0, 0xFD, 0xFF, 0x81, 0xFC}) {
    other.push_back(std::string(1, static_cast<char>(b)));
  }
  Cp932Decoder system;
  std::mt19937 random(932);
  for (int round = 0; round < 400; ++round) {
    std::string text;
    const bool any = round % 2 == 1;
    for (int k = std::uniform_int_distribution<int>(0, 300)(random); k > 0; --k) {
      const auto& pool = any && random() % 4 == 0 ? other : defined;
      text += pool[random() % pool.size()];
    }
    const std::string whole = convert(text);
    if (!any && system.available()) {
      std::string expected(text.size() * 3 + 16, '\0');
      Cp932Decoder::Step step = system.convert(text, expected.data(), expected.size());
      ASSERT_EQ(step.read, text.size());
      expected.resize(step.written);
      ASSERT_EQ(whole, expected) << "round " << round;
    }
    StringSink target;
    Utf8Sink sink(target);
    for (std::size_t at = 0; at < text.size();) {
      std::size_t piece = std::min<std::size_t>(random() % 9, text.size() - at);
      sink.write(std::string_view(text).substr(at, piece));
      at += piece;
    }
    sink.finish();
    ASSERT_EQ(target.text, whole) << "round " << round;
  }
}

TEST_F(Utf8SinkTest, LeadByteWaitingAtTheEndBecomesAReplacement) {
  StringSink target;
  {
    Utf8Sink sink(target);
    sink.write("x\x81");
    sink.flush();
    EXPECT_EQ(target.text, "x");  // its trail byte may still come
  }
  EXPECT_EQ(target.text, "x" + kFffd);
}

TEST_F(Utf8SinkTest, EveryPairOfBytesGivesSafeUtf8) {
  for (int first = 0; first < 256; ++first) {
    for (int second = 0; second < 256; ++second) {
      const char pair[2] = {static_cast<char>(first), static_cast<char>(second)};
      std::string out = convert(std::string_view(pair, 2));
      ASSERT_TRUE(is_utf8(out)) << first << " " << second;
      ASSERT_FALSE(test::has_unsafe_control(out)) << first << " " << second;
      ASSERT_FALSE(out.empty());
    }
  }
}

struct FillCase {
  const char* name;
  std::string_view cp932;
  std::string narrow;  // filled for a terminal that draws ambiguous narrow
  std::string wide;    // and for one that draws them wide
};

TEST_F(Utf8SinkTest, FillsTheColumnsThatACharacterDrawnNarrowLacks) {
  const FillCase cases[] = {
      {"circle", "\x81\x9B", "○ ", "○"},
      {"multiplication sign", "\x81\x7E", "× ", "×"},
      {"reference mark", "\x81\xA6", "※ ", "※"},
      {"Greek alpha", "\x83\xBF", "α ", "α"},
      {"Cyrillic", "\x84\x40", "А ", "А"},
      {"box drawing", "\x84\x9F", "─ ", "─"},
      {"user-defined area", "\xF0\x40", "\uE000 ", "\uE000"},
      {"kanji are wide", "\x8B\x40", "機", "機"},
      {"full-width forms are wide", "\x82\x60\x81\x7C", "Ａ－", "Ａ－"},
      {"single bytes take one", "a\xB1", "aｱ", "aｱ"},
      {"half-width katakana from the first take one", "\xA1\xB1\xB2", "｡ｱｲ", "｡ｱｲ"},
      {"pair the code page lacks", "\x85\x40|", kFffd + " |", kFffd + "|"},
      {"single byte replaced", "\x80|", kFffd + "|", kFffd + "|"},
      {"in a row", "\x81\x9B\x81\x7E\n", "○ × \n", "○×\n"},
  };
  for (const FillCase& c : cases) {
    EXPECT_EQ(convert(c.cp932, ColumnFill::kAmbiguousNarrow), c.narrow) << c.name;
    EXPECT_EQ(convert(c.cp932, ColumnFill::kAmbiguousWide), c.wide) << c.name;
    EXPECT_EQ(convert(c.cp932), c.wide) << c.name << ": no filling asked";
  }
  // A character split between writes is filled the same.
  StringSink target;
  Utf8Sink sink(target, ColumnFill::kAmbiguousNarrow);
  for (char c : std::string_view("\x81\x9B\x85\x40")) sink.write(std::string_view(&c, 1));
  sink.finish();
  EXPECT_EQ(target.text, "○ " + kFffd + " ");
}

#ifndef _WIN32
// What the C library's own table says a terminal gives each character: a
// check of the generated table from another source.
TEST_F(Utf8SinkTest, EveryDoubleByteCharacterFilledTakesTwoColumns) {
  struct LocaleScope {
    std::string saved = std::setlocale(LC_CTYPE, nullptr);
    ~LocaleScope() { std::setlocale(LC_CTYPE, saved.c_str()); }
  } scope;
  if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) GTEST_SKIP() << "no C.UTF-8 locale";
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    if (lead >= 0xA0 && lead < 0xE0) continue;
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      if (trail == 0x7F) continue;
      const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      std::string out = convert(std::string_view(pair, 2), ColumnFill::kAmbiguousNarrow);
      std::wstring wide(out.size(), L'\0');
      std::size_t n = std::mbstowcs(wide.data(), out.c_str(), wide.size());
      ASSERT_NE(n, static_cast<std::size_t>(-1));
      EXPECT_EQ(wcswidth(wide.c_str(), n), 2) << std::hex << lead << " " << trail;
    }
  }
}
#endif

TEST_F(Utf8SinkTest, NamesAreShownAsTheSystemGivesThem) {
  const bool utf8_names = file_name_is_utf8("\xE3\x83\xA6");
  struct NameCase {
    const char* name;
    std::string_view given;
    std::string shown;
  };
  const NameCase cases[] = {
      {"UTF-8, not filled", "ユニット○.dat", utf8_names ? "ユニット○.dat" : ""},
      {"ESC, CR and BEL", "a\x1B[2J\r\a.dat", "a" + kFffd + "[2J" + kFffd + kFffd + ".dat"},
      {"C1 control in UTF-8",
       "a\xC2\x9B"
       "b",
       utf8_names ? "a" + kFffd + "b" : ""},
      {"code page 932, not filled either", "\x83\x86\x83\x6A\x81\x9B", "ユニ○"},
  };
  for (const NameCase& c : cases) {
    if (c.shown.empty()) continue;  // names are never UTF-8 on this system
    StringSink target;
    Utf8Sink sink(target, ColumnFill::kAmbiguousNarrow);
    sink.write_name(c.given);
    sink.finish();
    EXPECT_EQ(target.text, c.shown) << c.name;
  }
  // A UTF-8 name longer than the room left in the sink's buffer, or than
  // the whole buffer, comes through whole after what came before it.
  if (utf8_names) {
    std::string long_name;
    for (int i = 0; i < 2000; ++i) long_name += "ユ";
    for (const std::string& name : {long_name, long_name.substr(0, 300)}) {
      StringSink whole;
      Utf8Sink sink(whole);
      sink.write(std::string(4000, 'a'));
      sink.write_name(name);
      sink.write("b");
      sink.finish();
      EXPECT_EQ(whole.text, std::string(4000, 'a') + name + "b") << name.size();
    }
  }
  // A lead byte left before a name has no trail byte.
  StringSink target;
  Utf8Sink sink(target);
  sink.write("\x81");
  sink.write_name("a");
  sink.finish();
  EXPECT_EQ(target.text, kFffd + "a");
  // Nor does a name's last lead byte take what follows the name.
  StringSink after;
  Utf8Sink sink_after(after, ColumnFill::kAmbiguousNarrow);
  sink_after.write_name("a\x83");
  sink_after.write("\x40");
  sink_after.finish();
  EXPECT_EQ(after.text, "a" + kFffd + "@");
}

}  // namespace
}  // namespace qm
