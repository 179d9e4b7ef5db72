#include "unitfile/input_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "platform/cp932_decoder.h"
#include "platform/sink.h"
#include "platform/utf8_scan.h"
#include "sjis/literal.h"
#include "sjis/utf8_sink.h"
#include "support/scripted_file.h"
#include "support/temp_dir.h"
#include "unitfile/dos_text_reader.h"
#include "unitfile/unit_loader.h"

namespace qm {
namespace {

struct Read {
  std::string text;
  InputReading reading;
};

Read through_file(std::string_view bytes, InputEncoding encoding, std::size_t chunk) {
  UnitTextFile file(test::scripted_file(std::string(bytes), 0, chunk), encoding);
  Read result;
  char buffer[5];  // smaller than a chunk, larger than a character
  for (std::size_t n; (n = file.read(buffer, sizeof buffer).size) > 0;)
    result.text.append(buffer, n);
  result.reading = file.reading();
  return result;
}

Read in_memory(std::string_view bytes, InputEncoding encoding) {
  std::string storage;
  Read result;
  result.text = std::string(unit_text(bytes, encoding, storage, result.reading));
  return result;
}

bool has_cp932() { return Cp932Decoder().available(); }

// Code page 932 to UTF-8 with the system's table; the text holds no
// control character but line feed.
std::string to_utf8(std::string_view cp932) {
  StringSink target;
  Utf8Sink sink(target);
  sink.write(cp932);
  sink.finish();
  return target.text;
}

std::string without_cr(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  return text;
}

std::string with_crlf(std::string_view lf) {
  std::string text;
  for (char c : lf) {
    if (c == '\n') text += '\r';
    text += c;
  }
  return text;
}

TEST(InputText, TellsUtf8FromShiftJisAndStreamsAlike) {
  if (!has_cp932()) GTEST_SKIP() << "this system has no code page 932 converter";
  const std::string ascii_run(70000, 'a');  // longer than a block of the reader
  struct Case {
    const char* name;
    std::string bytes;
    InputEncoding encoding;
    std::string text;  // what the tokenizer reads
    bool utf8;
    bool mark;
    long long replaced;
  };
  const InputEncoding kAuto = InputEncoding::kAuto;
  const Case cases[] = {
      {"empty", "", kAuto, "", false, false, 0},
      {"ASCII only", "12,\"ab\"\r\n", kAuto, "12,\"ab\"\r\n", false, false, 0},
      {"UTF-8", "\"機体\",1\n", kAuto, "\"機体\",1\n"_sj.str(), true, false, 0},
      {"UTF-8 after a long ASCII run", ascii_run + "アイウエオ", kAuto,
       ascii_run + "アイウエオ"_sj.str(), true, false, 0},
      {"a byte-order mark",
       "\xEF\xBB\xBF"
       "1,2",
       kAuto, "1,2", true, true, 0},
      {"a byte-order mark and no UTF-8 after it", "\xEF\xBB\xBF\x82\xA0", kAuto, "\x81\xAC\x81\xAC",
       true, true, 2},
      {"Shift-JIS", "\"機体\",1\n"_sj.str(), kAuto, "\"機体\",1\n"_sj.str(), false, false, 0},
      {"UTF-8 that turns out Shift-JIS at the end", "\"機体\"\x82\xA0", kAuto, "\"機体\"\x82\xA0",
       false, false, 0},
      {"a UTF-8 character cut off at the end", "\"機\xE4\xBD", kAuto, "\"機\xE4\xBD", false, false,
       0},
      {"an overlong form", "\xC0\xAF", kAuto, "\xC0\xAF", false, false, 0},
      {"a surrogate", "\xED\xA0\x80", kAuto, "\xED\xA0\x80", false, false, 0},
      {"a character code page 932 lacks", "\"😀アイウエオ\"", kAuto, "\"〓アイウエオ\""_sj.str(),
       true, false, 1},
      {"only characters code page 932 lacks", "\"😀\"", kAuto, "\"😀\"", false, false, 0},
      // UTF-8 is taken with some characters the code page lacks only where
      // it is clearly Japanese (four such characters) and they are at most
      // half as many.
      {"as many lacking as half the Japanese", "\"😀😀アイウエ\"", kAuto, "\"〓〓アイウエ\""_sj.str(),
       true, false, 2},
      {"more lacking than half the Japanese", "\"😀😀😀アイウエオ\"", kAuto, "\"😀😀😀アイウエオ\"",
       false, false, 0},
      // Α is CE 91: a half-width katakana, then a lead byte that a quote
      // or the end of the file cannot follow. No Shift-JIS, so UTF-8,
      // though it is not Japanese.
      {"Greek as UTF-8 that is no Shift-JIS", "\"Α\"", kAuto, "\"Α\""_sj.str(), true, false, 0},
      {"Greek at the end of a file cut short", "\"Α", kAuto, "\"Α"_sj.str(), true, false, 0},
      // Р is D0 A0: a half-width katakana, then a byte that begins no
      // Shift-JIS character.
      {"Cyrillic as UTF-8 that is no Shift-JIS", "\"Р\"", kAuto, "\"Р\""_sj.str(), true, false, 0},
      {"UTF-8 read as Shift-JIS when asked", "\"機体\"", InputEncoding::kShiftJis, "\"機体\"",
       false, false, 0},
      {"Shift-JIS read as UTF-8 when asked", "\x82\xA0,1", InputEncoding::kUtf8,
       "\x81\xAC\x81\xAC,1", true, false, 2},
      {"a byte-order mark read as Shift-JIS when asked",
       "\xEF\xBB\xBF"
       "1",
       InputEncoding::kShiftJis,
       "\xEF\xBB\xBF"
       "1",
       false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Read memory = in_memory(c.bytes, c.encoding);
    EXPECT_EQ(memory.text, c.text);
    EXPECT_EQ(memory.reading.utf8, c.utf8);
    EXPECT_EQ(memory.reading.byte_order_mark, c.mark);
    EXPECT_EQ(memory.reading.replaced, c.replaced);
    for (std::size_t chunk : {std::size_t{1}, std::size_t{2}, std::size_t{7}, std::size_t{65536}}) {
      Read streamed = through_file(c.bytes, c.encoding, chunk);
      EXPECT_EQ(streamed.text, c.text) << "chunks of " << chunk;
      EXPECT_EQ(streamed.reading.utf8, c.utf8) << "chunks of " << chunk;
      EXPECT_EQ(streamed.reading.byte_order_mark, c.mark) << "chunks of " << chunk;
      EXPECT_EQ(streamed.reading.replaced, c.replaced) << "chunks of " << chunk;
    }
  }
}

// Shift-JIS whose bytes happen to be well-formed UTF-8 stays Shift-JIS:
// the UTF-8 reading lacks characters of code page 932 (ﾚｲ as U+06B2, 篁
// as U+2E53) or, where it has them (ﾐｶ as ж, 蛟羽 as 倉H), the bytes are
// plausible Shift-JIS too and the UTF-8 is not clearly Japanese.
TEST(InputText, ShortShiftJisNamesThatAreWellFormedUtf8StayShiftJis) {
  if (!has_cp932()) GTEST_SKIP() << "this system has no code page 932 converter";
  struct Case {
    std::string_view name;
    bool also_utf8;  // the UTF-8 reading has only characters of code page 932
  };
  const Case cases[] = {
      {"ﾚｲ"_sj.view(), false},   {"ﾕｲ"_sj.view(), false}, {"ﾙｶ"_sj.view(), false},
      {"篁ア"_sj.view(), false}, {"ﾐｶ"_sj.view(), true},  {"ﾎｼ"_sj.view(), true},
      {"蛟羽"_sj.view(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name));
    // The name is the unit's only text beyond ASCII.
    std::string bytes = "1,2\r\n\"\"\r\n\"\"\r\n3\r\n\"" + std::string(c.name) + "\",20\r\n";
    ASSERT_EQ(utf8_valid_prefix(bytes), bytes.size());
    for (const Read& read :
         {in_memory(bytes, InputEncoding::kAuto), through_file(bytes, InputEncoding::kAuto, 3)}) {
      EXPECT_EQ(read.text, bytes);
      EXPECT_FALSE(read.reading.utf8);
      EXPECT_EQ(read.reading.also_utf8, c.also_utf8);
    }
  }
}

TEST(InputText, SampleUnitsReadByteForByte) {
  for (const char* name : {"blue_falcon", "iron_boar", "sylphid"}) {
    std::string bytes =
        test::read_file(std::string(QMVIEW_SOURCE_DIR "/examples/") + name + ".dat");
    ASSERT_FALSE(bytes.empty()) << name;
    Read read = through_file(bytes, InputEncoding::kAuto, 3);
    EXPECT_EQ(read.text, bytes) << name;
    EXPECT_FALSE(read.reading.utf8) << name;
  }
}

// An editor's copy of a sample unit: UTF-8, with or without a byte-order
// mark, LF or CR LF, and with a character that code page 932 lacks.
TEST(InputText, Utf8CopiesOfASampleLoadAsTheOriginal) {
  if (!has_cp932()) GTEST_SKIP() << "this system has no code page 932 converter";
  const std::string path = QMVIEW_SOURCE_DIR "/examples/sylphid.dat";
  const std::string original = test::read_file(path);
  std::unique_ptr<UnitRecord> expected =
      std::move(load_unit(path, nullptr, InputEncoding::kShiftJis).unit);
  ASSERT_NE(expected, nullptr);
  ASSERT_TRUE(expected->pilot_name && expected->pilot_name->starts_with("星"_sj.str()));

  const std::string lf = to_utf8(without_cr(original));
  std::string lacking = lf;
  lacking.replace(lacking.find("星"), std::string_view("星").size(), "𩸽");
  UnitRecord with_mark = *expected;
  with_mark.pilot_name->replace(0, 2, kReplacementMark);

  const test::TempDir dir;
  struct Case {
    const char* name;
    std::string bytes;
    const UnitRecord& unit;
    bool mark;
    long long replaced;
  };
  const Case cases[] = {
      {"LF", lf, *expected, false, 0},
      {"CR LF", with_crlf(lf), *expected, false, 0},
      {"byte-order mark, LF", "\xEF\xBB\xBF" + lf, *expected, true, 0},
      {"byte-order mark, CR LF", "\xEF\xBB\xBF" + with_crlf(lf), *expected, true, 0},
      {"a character code page 932 lacks", lacking, with_mark, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InputReading from_bytes;
    std::unique_ptr<UnitRecord> unit =
        load_unit_from_bytes(c.bytes, nullptr, InputEncoding::kAuto, &from_bytes);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(*unit, c.unit);
    InputReading from_file;
    unit = std::move(
        load_unit(dir.write("copy.dat", c.bytes), nullptr, InputEncoding::kAuto, &from_file).unit);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(*unit, c.unit);
    for (const InputReading& r : {from_bytes, from_file}) {
      EXPECT_TRUE(r.utf8);
      EXPECT_EQ(r.byte_order_mark, c.mark);
      EXPECT_EQ(r.replaced, c.replaced);
    }
  }
}

}  // namespace
}  // namespace qm
