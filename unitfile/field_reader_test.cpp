#include "unitfile/field_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "sjis/literal.h"
#include "support/captured_output.h"
#include "support/failing_allocation.h"
#include "support/scripted_file.h"
#include "support/temp_dir.h"
#include "unitfile/field_trace.h"
#include "unitfile/number.h"

namespace qm {
namespace {

using namespace std::string_literals;

// Every field of the input, as read_field gives them, up to `count`.
std::vector<std::string> fields(std::string_view input, int count) {
  DosTextReader in(input);
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) out.push_back(read_field(in).value());
  return out;
}

using Strings = std::vector<std::string>;

TEST(ReadField, FieldTable) {
  // Q stands for a double quote, _ for a blank; a null as_s for absent.
  auto text = [](std::string s) {
    for (char& c : s) {
      if (c == 'Q') c = '"';
      if (c == '_') c = ' ';
    }
    return s;
  };
  struct Case {
    const char* field;
    std::int16_t as_d;
    const char* as_s;
  };
  const Case cases[] = {
      {"12", 12, nullptr},   {"_-7", -7, nullptr},
      {"+3", 3, nullptr},    {"1x", 1, nullptr},
      {"", 0, nullptr},      {"___", 0, nullptr},
      {"Q5Q", 0, "5"},       {"70000", 4464, nullptr},
      {"QabcQ", 0, "abc"},   {"__QabcQ__", 0, "abc"},
      {"Qab__Q", 0, "ab__"}, {"QQ", 0, ""},
      {"Qabc", 0, "ab"},     {"QabQQcdQ", 0, "abQQcd"},
      {"xyQabcQ", 0, "abc"}, {"QabcQxy", 0, "abcQx"},
      {"Qa,bQ", 0, "a,b"},   {"Q\x82\xA0", 0, "\x82"},  // no closing quote: the trail byte goes
      {"\t9", 9, nullptr},   {"\r9", 0, nullptr},       // only blanks and tabs come before a sign
      {"\v9", 0, nullptr},   {"-+9", 0, nullptr},
  };
  for (const Case& c : cases) {
    // Each field alone in the input, then read twice from a second copy
    // to show the reader stops at its delimiter.
    std::string field = text(c.field);
    std::string input = field + "," + field;
    if (std::count(field.begin(), field.end(), '"') % 2 != 0) input = field;
    DosTextReader as_d(input), as_s(input);
    std::int16_t d = -1;
    Text s = "unset";
    ASSERT_TRUE(FieldReader(as_d).read(d));
    ASSERT_TRUE(FieldReader(as_s).read(s));
    EXPECT_EQ(d, c.as_d) << c.field;
    EXPECT_EQ(s, c.as_s ? Text(text(c.as_s)) : std::nullopt) << c.field;
    if (input != field) {
      EXPECT_EQ(read_field(as_s), field) << c.field;
    }
  }
}

TEST(ReadField, LongFieldsKeepAll32Bits) {
  DosTextReader in("70000,-70000,2147483648,4294967297,99999999999");
  FieldReader reader(in);
  std::int32_t v[5];
  for (std::int32_t& member : v) ASSERT_TRUE(reader.read(member));
  EXPECT_EQ(v[0], 70000);
  EXPECT_EQ(v[1], -70000);
  EXPECT_EQ(v[2], INT32_MIN);  // wraps
  EXPECT_EQ(v[3], 1);          // modulo 2^32
  EXPECT_EQ(v[4], 1215752191);
  EXPECT_EQ(read_number("-2147483648"), INT32_MIN);
  EXPECT_EQ(read_number("  +0042abc"), 42);
}

TEST(ReadField, ScanTellsWhatTheNumberWas) {
  struct Case {
    const char* text;
    std::int32_t value;
    std::size_t digits, end;
    std::int64_t exact;
    bool huge;
  };
  const Case cases[] = {
      {" -12x", -12, 2, 4, -12, false},
      {"70000", 70000, 5, 5, 70000, false},
      {"+", 0, 0, 1, 0, false},
      {"9223372036854775807", -1, 19, 19, INT64_MAX, false},
      {"9223372036854775808", 0, 19, 19, 0, true},
      {"-99999999999999999999", -1661992959, 20, 21, 0, true},
  };
  for (const Case& c : cases) {
    NumberScan scan = scan_number(c.text);
    EXPECT_EQ(scan.value, c.value) << c.text;
    EXPECT_EQ(scan.value, read_number(c.text)) << c.text;
    EXPECT_EQ(scan.digits, c.digits) << c.text;
    EXPECT_EQ(scan.end, c.end) << c.text;
    EXPECT_EQ(scan.huge, c.huge) << c.text;
    if (!c.huge) {
      EXPECT_EQ(scan.exact, c.exact) << c.text;
    }
  }
}

TEST(ReadField, QuotesSpanDelimitersAndLineEnds) {
  EXPECT_EQ(fields("\"a\r\nb\",x", 2), (Strings{"\"a\nb\"", "x"}));
  // One lone quote swallows the delimiters up to the next quote.
  EXPECT_EQ(fields("\"x,1,2\n\"y,5\n6", 3), (Strings{"\"x,1,2\n\"y", "5", "6"}));
  // Every field starts outside a quoted stretch.
  EXPECT_EQ(fields("a\"b\"c,\"d\"", 2), (Strings{"a\"b\"c", "\"d\""}));
}

TEST(ReadField, ByteAfterALeadByteIsNeverADelimiter) {
  EXPECT_EQ(fields("\x82,a,b", 2), (Strings{"\x82,a", "b"}));
  EXPECT_EQ(fields("\x82\nc,d", 2), (Strings{"\x82\nc", "d"}));
  EXPECT_EQ(fields("\"\x81\"\",x", 2), (Strings{"\"\x81\"\"", "x"}));
  // A trail byte is not taken for a lead byte: 0x81 0x81 is one character.
  EXPECT_EQ(fields("\x81\x81,x", 2), (Strings{"\x81\x81", "x"}));
  EXPECT_EQ(fields("ab\x82", 2), (Strings{"ab\x82", ""}));
}

TEST(ReadField, EndOfInputGivesEmptyFieldsForever) {
  EXPECT_EQ(fields("1,2", 4), (Strings{"1", "2", "", ""}));
  EXPECT_EQ(fields("1,", 3), (Strings{"1", "", ""}));
  DosTextReader in("");
  FieldReader reader(in);
  std::int16_t d = 5;
  std::int32_t l = 5;
  Text s = "x";
  EXPECT_TRUE(reader.read(d));
  EXPECT_TRUE(reader.read(s));
  EXPECT_TRUE(reader.read(l));
  EXPECT_EQ(d, 0);
  EXPECT_EQ(s, std::nullopt);
  EXPECT_EQ(l, 0);
}

TEST(ReadField, TextEndsAtTheFirstNulButTheFieldGoesOn) {
  EXPECT_EQ(fields("1\0"
                   "9,2"s,
                   2),
            (Strings{"1", "2"}));
  // The quote after the NUL still closes the quoted stretch.
  EXPECT_EQ(fields("\"ab\0c,d\",e"s, 2), (Strings{"\"ab", "e"}));
}

TEST(ReadField, LongFieldsAreReadWhole) {
  std::string big(1000, 'x');
  EXPECT_EQ(fields("\"" + big + "\",1", 2), (Strings{"\"" + big + "\"", "1"}));
  std::string huge(5'000'000, '\x82');  // lead bytes, each taking the next
  std::string input = "\"" + huge + "\",7";
  DosTextReader in(input);
  FieldReader reader(in);
  Text s;
  std::int16_t d = 0;
  ASSERT_TRUE(reader.read(s));
  ASSERT_TRUE(reader.read(d));
  EXPECT_EQ(s, huge);
  EXPECT_EQ(d, 7);
}

// A file that tells the size it has left as it is told to: truly, not at
// all, too little or far too much (a file that changed while it was read).
class SizedBytes : public ByteFile {
 public:
  SizedBytes(std::string bytes, long long lie) : bytes_(std::move(bytes)), lie_(lie) {}
  ReadResult read(char* buffer, std::size_t size) override {
    std::size_t n = std::min(size, bytes_.size() - pos_);
    bytes_.copy(buffer, n, pos_);
    pos_ += n;
    return {n, 0};
  }
  std::uint64_t size_left() const override {
    long long left = static_cast<long long>(bytes_.size() - pos_);
    if (lie_ == 0) return static_cast<std::uint64_t>(left);
    if (lie_ == -1) return 0;
    return static_cast<std::uint64_t>(std::max(0LL, left + lie_));
  }

 private:
  std::string bytes_;
  long long lie_;  // 0: the truth; -1: no size; else added to the truth
  std::size_t pos_ = 0;
};

TEST(ReadField, ALongFieldIsTheSameWhateverSizeTheFileTells) {
  // Longer than a block, with line ends, lead bytes and a NUL-free memo.
  constexpr std::string_view kMemoLine = "メモ、\r\ntext,漢字"_sj;
  std::string memo;
  while (memo.size() < 300'000) memo.append(kMemoLine);
  std::string file = "1,\"";
  file.append(memo).append("\",7\r\n");
  std::string expected = memo;
  for (std::size_t at; (at = expected.find("\r\n")) != std::string::npos;) expected.erase(at, 1);
  for (long long lie : {0LL, -1LL, -200'000LL, 1LL << 20}) {
    DosTextReader in(std::make_unique<SizedBytes>(file, lie));
    FieldReader reader(in);
    std::int16_t first = 0;
    std::int16_t last = 0;
    Text text;
    ASSERT_TRUE(reader.read(first) && reader.read(text) && reader.read(last)) << lie;
    EXPECT_EQ(first, 1) << lie;
    EXPECT_EQ(text, expected) << lie;
    EXPECT_EQ(last, 7) << lie;
    // Told truly, the field's buffer is sized once for the rest of the
    // file rather than doubled past it.
    if (lie == 0) {
      EXPECT_LE(text->capacity(), file.size());
    }
  }

  // When the room for the rest cannot be had, the field still reads whole
  // and nothing is reported: the buffer goes on growing as it needs.
  bool absorbed = false;
  for (int skip = 0; skip < 64 && !absorbed; ++skip) {
    DosTextReader in(std::make_unique<SizedBytes>(file, 0));
    Streams streams;
    FieldReader reader(in, &streams.memory);
    std::int16_t first = 0;
    Text text;
    bool read = false;
    bool failed = false;
    {
      test::FailingAllocation fail(skip);
      read = reader.read(first) && reader.read(text);
      failed = fail.failed();
    }
    if (failed && read) {
      absorbed = true;
      EXPECT_EQ(text, expected);
      EXPECT_EQ(streams.err.text, "");
    }
  }
  EXPECT_TRUE(absorbed);
}

// The trace as text, for comparing two of them whole.
std::string describe(const FieldTrace& t) {
  return testing::PrintToString(std::vector<long long>{
      t.line, t.first_line, t.last_line, static_cast<int>(t.end), t.any_byte, t.quotes, t.nul,
      t.quoted_line_ends, t.stretch_open_line, t.stretch_close_line, t.trail_delimiters,
      t.bad_leads, t.bad_lead_line, t.bad_lead_next, t.bare_lfs, t.first_bare_lf_line, t.lone_crs,
      t.first_lone_cr_line, t.crlfs_seen});
}

// The tokenizer gives a field that lies in one stretch of the block where it
// stands, one that a CR LF ends among them, and the loader reads a plain
// number in the pass that finds its end and a quoted string by a search for
// its quotes. Read in blocks of one byte, no field lies in a stretch, and
// every field takes the general path: on random input, the fields, their
// traces, the numbers and strings of the members, the reader's count of CR
// LF pairs and what is left to read are the same in blocks of any size, and
// each number is its field's, the one its digits write.
TEST(FieldScan, TheFastPathsReadWhatTheGeneralPathReads) {
  const std::string pieces[] = {
      "12",   "-7",   " 3", "+",  "0",  "x",    "99999", "1234567890123456789", ",", ",",    ",",
      "\r\n", "\r\n", "\n", "\r", "\"", "\x82", "\x82,", std::string(1, '\0'),  " ", "\x1A",
  };
  std::mt19937 random(67);
  std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1);
  std::uniform_int_distribution<int> length(0, 40);
  constexpr int kFields = 12;
  struct Reading {
    std::vector<std::string> fields;
    std::vector<std::string> traces;
    std::vector<std::int32_t> numbers;
    std::vector<std::string> strings;
    long long crlfs = 0;
    std::string rest;
    bool mark_before_end = false;
  };
  auto read = [&](const std::string& file, std::size_t block) {
    Reading r;
    DosTextReader plain(test::scripted_file(file, 0, block));
    DosTextReader traced(test::scripted_file(file, 0, block));
    DosTextReader members(test::scripted_file(file, 0, block));
    FieldReader reader(members);
    FieldTrace trace;
    for (int i = 0; i < kFields; ++i) {
      r.fields.push_back(read_field(plain).value());
      EXPECT_EQ(read_traced_field(traced, trace), r.fields.back());
      r.traces.push_back(describe(trace));
      if (i % 3 == 2) {
        Text text = "unread";
        EXPECT_TRUE(reader.read(text));
        r.strings.push_back(text ? "s:" + *text : "absent");
      } else {
        std::int32_t number = -1;
        EXPECT_TRUE(reader.read(number));
        // Read with the field's end, it is the number of the field's text.
        EXPECT_EQ(number, read_number(r.fields.back())) << testing::PrintToString(file);
        // And the number its digits write, to 32 bits, as the checker's
        // exact count reads them.
        const NumberScan scan = scan_number(r.fields.back());
        if (!scan.huge) {
          EXPECT_EQ(number, static_cast<std::int32_t>(scan.exact));
        }
        r.numbers.push_back(number);
      }
    }
    EXPECT_EQ(plain.crlf_count(), traced.crlf_count());
    EXPECT_EQ(plain.crlf_count(), members.crlf_count());
    r.crlfs = plain.crlf_count();
    for (int c; (c = plain.get()) >= 0;) r.rest.push_back(static_cast<char>(c));
    r.mark_before_end = plain.ended_at_mark_before_end();
    return r;
  };
  for (int round = 0; round < 3000; ++round) {
    std::string file;
    for (int n = length(random); n > 0; --n) file += pieces[piece(random)];
    const Reading general = read(file, 1);
    for (std::size_t block : {3, 7, 64 * 1024}) {
      const Reading fast = read(file, block);
      const std::string where = testing::PrintToString(file) + ", block " + std::to_string(block);
      ASSERT_EQ(fast.fields, general.fields) << where;
      ASSERT_EQ(fast.traces, general.traces) << where;
      ASSERT_EQ(fast.numbers, general.numbers) << where;
      ASSERT_EQ(fast.strings, general.strings) << where;
      ASSERT_EQ(fast.crlfs, general.crlfs) << where;
      ASSERT_EQ(fast.rest, general.rest) << where;
      ASSERT_EQ(fast.mark_before_end, general.mark_before_end) << where;
    }
  }
}

// The search for a string's quotes, on fields that start with one: a quote
// that is the second byte of a character, lead bytes that pair across the
// quote, a NUL, blanks and what follows the closing quote give the member
// and the reader's place that the byte-by-byte scan gives (in blocks of one
// byte, where no field lies in a stretch).
TEST(FieldReader, AQuotedStringReadsAsTheScanReadsIt) {
  const std::string pieces[] = {"\"", "\x82", "\x93", "\x81\x40",          "a",
                                ",",  "\r\n", " ",    std::string(1, '\0')};
  std::mt19937 random(28);
  std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1);
  std::uniform_int_distribution<int> length(0, 12);
  auto read = [](const std::string& file, std::size_t block) {
    DosTextReader in(test::scripted_file(file, 0, block));
    FieldReader reader(in);
    std::vector<std::string> strings;
    for (int i = 0; i < 3; ++i) {
      Text text = "unread";
      EXPECT_TRUE(reader.read(text));
      strings.push_back((text ? "s:" + *text : "absent") + "@" + std::to_string(in.position()));
    }
    return strings;
  };
  for (int round = 0; round < 5000; ++round) {
    std::string file;
    for (int field = 0; field < 3; ++field) {
      file += '"';
      for (int n = length(random); n > 0; --n) file += pieces[piece(random)];
    }
    const auto general = read(file, 1);
    ASSERT_EQ(read(file, 64 * 1024), general) << testing::PrintToString(file);
  }
}

TEST(ReadField, SameFieldsWhateverTheBlocksTheFileIsReadIn) {
  // The reader takes a file a block at a time; every CR LF, quote, lead
  // byte, NUL and the end mark can fall at a block's edge.
  const std::string file =
      "\"a,b\"\r\n12,\"x\r\ny\",\x81,z\r\n\x81\r\nq,\x82\0x,\"\0ab\",3\r\x1A"
      "junk,9"s;
  const Strings expected = {"\"a,b\"", "12", "\"x\ny\"", "\x81,z", "\x81\nq",
                            "\x82",    "\"", "3\r",      ""};
  test::TempDir dir;
  const std::string name = dir.write("unit.dat", file);
  for (std::size_t block : {1, 2, 3, 5, 64 * 1024}) {
    // The checker's reading, which traces each byte, gives the same text.
    DosTextReader in(open_byte_file(name).file, block);
    DosTextReader traced(open_byte_file(name).file, block);
    FieldTrace trace;
    Strings got;
    Strings got_traced;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      got.push_back(read_field(in).value());
      got_traced.push_back(read_traced_field(traced, trace).value());
    }
    EXPECT_EQ(got, expected) << "block " << block;
    EXPECT_EQ(got_traced, expected) << "block " << block;
  }

  // Numbers short and long, plain and not, whole in a block or not.
  const std::string numbers = dir.write("numbers.dat",
                                        "12,-7\r\n\"5\",000000000000000000042,70000,\x82"
                                        "1,9");
  for (std::size_t block : {1, 2, 3, 5, 64 * 1024}) {
    DosTextReader in(open_byte_file(numbers).file, block);
    FieldReader reader(in);
    std::int16_t d[5] = {};
    std::int32_t l = 0;
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(reader.read(d[i]));
    ASSERT_TRUE(reader.read(l));
    ASSERT_TRUE(reader.read(d[4]));
    EXPECT_EQ(std::vector<std::int16_t>(d, d + 5), (std::vector<std::int16_t>{12, -7, 0, 42, 0}))
        << "block " << block;
    EXPECT_EQ(l, 70000) << "block " << block;
  }
}

TEST(FieldReader, SkipPassesOverAWholeField) {
  DosTextReader in("\"a,b\"\r\n,7");
  FieldReader reader(in);
  std::int16_t d = 0;
  ASSERT_TRUE(reader.skip());
  ASSERT_TRUE(reader.skip());
  ASSERT_TRUE(reader.read(d));
  EXPECT_EQ(d, 7);
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

TEST(FieldReader, OutOfMemoryLeavesTheMemberAndTheRestOfTheFieldUnread) {
  // The field goes on past a CR that no LF follows, so its text is
  // gathered in a buffer, which outgrows its first allocation.
  std::string input = std::string(40, 'x') + "\r" + std::string(40, 'y') + ",7,8";
  DosTextReader in(input);
  Streams streams;
  FieldReader reader(in, &streams.memory);
  Text s = "kept";
  bool read = true;
  {
    test::FailingAllocation fail;
    read = reader.read(s);
    EXPECT_TRUE(fail.failed());
  }
  EXPECT_FALSE(read);
  EXPECT_EQ(s, "kept");
  EXPECT_EQ(streams.err.text, "メモリが足りません！: "_sj.str() + std::strerror(ENOMEM) + "\n");
  EXPECT_EQ(streams.out.text, "");
  EXPECT_EQ(read_field(in), std::string(40, 'x') + "\r" + std::string(40, 'y'));
  EXPECT_EQ(read_field(in), "7");
}

}  // namespace
}  // namespace qm
