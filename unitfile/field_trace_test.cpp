#include "unitfile/field_trace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "unitfile/field_reader.h"

namespace qm {
namespace {

using namespace std::string_literals;
using Strings = std::vector<std::string>;

// Every field of the input, as the loader reads them, up to `count`.
Strings fields(std::string_view input, int count) {
  DosTextReader in(input);
  Strings out;
  for (int i = 0; i < count; ++i) out.push_back(read_field(in).value());
  return out;
}

// The trace notes where a field stands and what it met, and changes
// nothing of what the loader reads.
TEST(FieldTrace, NotesWithoutChangingTheText) {
  const std::string input = "1,\"a\r\nb\"\n\x88,x\n\"q\r\r\n\"\"\0z\"\n\x88"s;
  std::vector<std::string> plain = fields(input, 6);
  DosTextReader in(input);
  FieldTrace trace;
  std::vector<FieldTrace> traces;
  for (std::size_t i = 0; i < plain.size(); ++i) {
    EXPECT_EQ(read_traced_field(in, trace), plain[i]) << i;
    traces.push_back(trace);
  }
  EXPECT_EQ(plain, (Strings{"1", "\"a\nb\"", "\x88,x", "\"q\r\n\"\"", "\x88", ""}));
  // "a<CR LF>b": one line end inside quotes, from line 1 to line 2.
  EXPECT_EQ(traces[1].first_line, 1);
  EXPECT_EQ(traces[1].last_line, 2);
  EXPECT_EQ(traces[1].quoted_line_ends, 1);
  EXPECT_EQ(traces[1].stretch_open_line, 1);
  EXPECT_EQ(traces[1].stretch_close_line, 2);
  EXPECT_EQ(traces[1].end, FieldTrace::End::kLineEnd);
  EXPECT_EQ(traces[1].bare_lfs, 1);  // its delimiter
  // A lead byte takes the comma.
  EXPECT_EQ(traces[2].first_line, 3);
  EXPECT_EQ(traces[2].bad_leads, 1);
  EXPECT_EQ(traces[2].bad_lead_next, ',');
  EXPECT_EQ(traces[2].trail_delimiters, 1);
  // A lone CR, a NUL that cuts the text, four quotes.
  EXPECT_EQ(traces[3].lone_crs, 1);
  EXPECT_TRUE(traces[3].nul);
  EXPECT_EQ(traces[3].quotes, 4);
  // A lead byte at the end; then nothing is left.
  EXPECT_EQ(traces[4].bad_lead_next, -1);
  EXPECT_EQ(traces[4].end, FieldTrace::End::kInput);
  EXPECT_TRUE(traces[4].any_byte);
  EXPECT_FALSE(traces[5].any_byte);
}

// The last byte of a field is where its last line is counted, also when
// it is a line feed that a lead byte took as its second byte, and the
// field ends there.
TEST(FieldTrace, LastLineIsTheLineOfTheLastByte) {
  for (std::string input : {"\"a\x81\n"s, "\"a\x81\n\x1A"s, "\"a\x81\r\n"s, "\"a\n"s}) {
    DosTextReader in(input);
    FieldTrace trace;
    ASSERT_TRUE(read_traced_field(in, trace));
    EXPECT_EQ(trace.first_line, 1);
    EXPECT_EQ(trace.last_line, 1) << input;
    EXPECT_EQ(trace.line, 2) << input;
    EXPECT_EQ(trace.end, FieldTrace::End::kInput) << input;
  }
}

}  // namespace
}  // namespace qm
