#include "unitfile/dos_text_reader.h"

#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "platform/dos_text_sink.h"
#include "platform/sink.h"
#include "support/scripted_file.h"
#include "support/temp_dir.h"

namespace qm {
namespace {

using namespace std::string_literals;

std::string read_all(DosTextReader& in) {
  std::string text;
  for (int c; (c = in.get()) >= 0;) text.push_back(static_cast<char>(c));
  // The end stays the end.
  EXPECT_EQ(in.get(), -1);
  return text;
}

struct Case {
  std::string file;
  std::string text;
};

const Case kCases[] = {
    {"", ""},
    {"a\r\nb\r\n", "a\nb\n"},
    {"a\nb", "a\nb"},
    {"a\rb", "a\rb"},        // a lone CR stays
    {"a\r\r\nb", "a\r\nb"},  // only the CR right before LF goes
    {"a\r", "a\r"},          // CR as the last byte
    {"\n\r\n\r", "\n\n\r"},
    {"ab\x1A"
     "cd\r\n",
     "ab"},  // the mark ends the input
    {"\r\x1A\n", "\r"},
    {"\x1A", ""},
    {"\0\x81\xFF\x1B\x19"s, "\0\x81\xFF\x1B\x19"s},  // every other byte as is
};

TEST(DosTextReader, FromMemory) {
  for (const Case& c : kCases) {
    DosTextReader in(c.file);
    EXPECT_EQ(read_all(in), c.text) << "file: " << c.file;
  }
}

TEST(DosTextReader, AcrossBlockBoundaries) {
  for (std::size_t block : {1, 2, 3, 4096}) {
    for (const Case& c : kCases) {
      DosTextReader in(test::scripted_file(c.file, 0, block), block);
      EXPECT_EQ(read_all(in), c.text) << "block " << block << ": " << c.file;
    }
  }
}

// What a check of the file asks of the reader: the CR LF pairs it merged,
// and whether bytes follow the mark, wherever the blocks end.
TEST(DosTextReader, CountsCrLfAndTellsWhetherBytesFollowTheMark) {
  struct Tally {
    const char* file;
    long long crlfs;
    bool mark_before_end;
  };
  const Tally tallies[] = {
      {"a\r\nb\nc\r\n\r", 2, false},
      {"ab\x1A", 0, false},
      {"ab\x1A"
       "c",
       0, true},
      {"\r\n\x1A\r\n", 1, true},
  };
  for (std::size_t block : {1, 2, 3, 4096}) {
    for (const Tally& t : tallies) {
      DosTextReader in(test::scripted_file(t.file, 0, block), block);
      read_all(in);
      EXPECT_EQ(in.crlf_count(), t.crlfs) << "block " << block << ": " << t.file;
      EXPECT_EQ(in.ended_at_mark_before_end(), t.mark_before_end)
          << "block " << block << ": " << t.file;
    }
  }
}

// Reads as a tokenizer does: stretches of plain bytes, a few at a time,
// and get() where a stretch ends.
std::string read_in_stretches(DosTextReader& in) {
  std::string text;
  for (;;) {
    std::string_view plain = in.plain_bytes();
    if (plain.empty()) {
      int c = in.get();
      if (c < 0) break;
      text.push_back(static_cast<char>(c));
      continue;
    }
    EXPECT_EQ(plain.find_first_of("\r\x1A"), plain.npos);
    std::size_t n = std::min<std::size_t>(plain.size(), 2);
    text.append(plain.substr(0, n));
    in.skip(n);
  }
  EXPECT_TRUE(in.plain_bytes().empty());
  return text;
}

TEST(DosTextReader, InStretchesAsByteByByte) {
  for (const Case& c : kCases) {
    DosTextReader in(c.file);
    EXPECT_EQ(read_in_stretches(in), c.text) << "file: " << c.file;
    for (std::size_t block : {1, 2, 3, 4096}) {
      DosTextReader blocks(test::scripted_file(c.file, 0, block), block);
      EXPECT_EQ(read_in_stretches(blocks), c.text) << "block " << block << ": " << c.file;
    }
  }
}

TEST(DosTextReader, ReadsInBlocksAndStopsAtTheMark) {
  std::string file(200000, 'x');
  file[150000] = '\x1A';
  auto scripted = std::make_unique<test::ScriptedFile>(file, 0, file.size());
  const int& reads = scripted->reads;
  DosTextReader in(std::move(scripted));
  EXPECT_EQ(read_all(in).size(), 150000u);
  EXPECT_EQ(reads, 3);  // 64 KiB at a time, nothing after the mark
}

TEST(DosTextReader, AFailedReadEndsTheTextAndIsKept) {
  struct Case {
    const char* name;
    std::string file;
    int error;
    std::size_t chunk;
    std::string text;
  };
  const Case cases[] = {
      {"fails at once", "", EIO, 4, ""},
      {"fails after a block", "1,2\r\n3,4\r\n", EIO, 5, "1,2\n3,4\n"},
      {"fails between CR and LF", "ab\r", EIO, 3, "ab\r"},
      {"ends early, as a file that shrank", "1,2\r\n", 0, 2, "1,2\n"},
      // Past the mark the text has ended: what a read there gives is not
      // the text's.
      {"fails after the mark", "ab\x1A", EIO, 3, "ab"},
  };
  for (const Case& c : cases) {
    DosTextReader in(test::scripted_file(c.file, c.error, c.chunk), 4);
    EXPECT_EQ(read_all(in), c.text) << c.name;
    EXPECT_EQ(in.read_error(), c.file.ends_with('\x1A') ? 0 : c.error) << c.name;
    EXPECT_EQ(in.get(), -1) << c.name;  // and nothing more after it
  }
}

TEST(OpenByteFile, GivesTheSystemsReasonForWhatIsNoReadableFile) {
  test::TempDir dir;
  std::string name = dir.write("unit.dat", "x");
  struct Case {
    std::string name;
    int error;
  };
  std::vector<Case> cases = {
#ifdef _WIN32
      {(dir.path() / "missing.dat").string(), ERROR_FILE_NOT_FOUND},
      {dir.path().string(), ERROR_ACCESS_DENIED},
      {"", ERROR_INVALID_NAME},
      {name + "\0"s, ERROR_INVALID_NAME},
#else
      {(dir.path() / "missing.dat").string(), ENOENT},
      {dir.path().string(), EISDIR},
      {"", ENOENT},
      {name + "\0"s, EINVAL},
#endif
  };
#ifndef _WIN32
  // Windows has no mode bits that lock a file against its owner.
  if (::geteuid() != 0) {  // root reads any file
    std::string locked = dir.write("locked.dat", "x");
    ::chmod(locked.c_str(), 0);
    cases.push_back({locked, EACCES});
  }
#endif
  for (const Case& c : cases) {
    OpenedFile opened = open_byte_file(c.name);
    EXPECT_EQ(opened.file, nullptr) << c.name;
    EXPECT_EQ(opened.error, c.error) << c.name;
  }
}

TEST(OpenByteFile, ReadsTheFileAsDosText) {
  test::TempDir dir;
  std::string name = dir.write("unit.dat",
                               "1,2\r\n\"x\"\r\n\x1A"
                               "garbage");
  OpenedFile opened = open_byte_file(name);
  ASSERT_NE(opened.file, nullptr);
  EXPECT_EQ(opened.error, 0);
  DosTextReader in(std::move(opened.file));
  EXPECT_EQ(read_all(in), "1,2\n\"x\"\n");
  EXPECT_EQ(in.read_error(), 0);
}

#ifdef __linux__
// A file that opens but cannot be read: the memory of a process at
// address 0, which is never mapped.
TEST(OpenByteFile, AReadTheSystemRefusesIsAnError) {
  OpenedFile opened = open_byte_file("/proc/self/mem");
  if (!opened.file) GTEST_SKIP() << "no /proc/self/mem here";
  DosTextReader in(std::move(opened.file));
  EXPECT_EQ(in.get(), -1);
  EXPECT_EQ(in.read_error(), EIO);
}
#endif

TEST(DosTextSink, WritesEachLineFeedAsCrLf) {
  StringSink bytes;
  DosTextSink dos(bytes);
  dos.write("a\nb");
  dos.write("\n\n");
  dos.write("c\r");
  EXPECT_EQ(bytes.text, "a\r\nb\r\n\r\nc\r");
}

}  // namespace
}  // namespace qm
