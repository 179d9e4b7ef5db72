#include "platform/buffered_sink.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

namespace qm {
namespace {

// Keeps each stretch handed to the system; fails the call numbered
// fail_at (from 0) with fail_code, as a full disk would.
class RecordingSink : public BufferedSink {
 public:
  explicit RecordingSink(int fail_at = -1, int fail_code = ENOSPC)
      : fail_at_(fail_at), fail_code_(fail_code) {}

  std::vector<std::string> calls;

 private:
  int write_through(const char* bytes, std::size_t n) override {
    calls.emplace_back(bytes, n);
    return static_cast<int>(calls.size()) - 1 == fail_at_ ? fail_code_ : 0;
  }

  int fail_at_;
  int fail_code_;
};

constexpr std::size_t kFull = BufferedSink::kBufferSize;

TEST(BufferedSinkTest, HandsOverWhatFitsOnceAndTheRestAsItComes) {
  struct Case {
    const char* name;
    std::vector<std::size_t> writes;  // sizes written, then flush()
    std::vector<std::size_t> handed;  // sizes the system got, in order
  };
  const Case cases[] = {
      {"small writes gather until the flush", {3, 4}, {7}},
      {"nothing written, nothing handed", {}, {}},
      {"a write that would fill the buffer flushes it first", {kFull - 1, 1}, {kFull - 1, 1}},
      {"one short of full stays", {kFull - 1}, {kFull - 1}},
      {"a buffer-full or more goes straight through", {10, kFull}, {10, kFull}},
      {"a large write after an empty buffer", {3 * kFull + 5, 2}, {3 * kFull + 5, 2}},
  };
  for (const Case& c : cases) {
    RecordingSink sink;
    std::string all;
    char next = 'a';
    for (std::size_t n : c.writes) {
      std::string bytes(n, next++);
      sink.write(bytes);
      all += bytes;
    }
    sink.flush();
    std::vector<std::size_t> handed;
    std::string joined;
    for (const std::string& call : sink.calls) {
      handed.push_back(call.size());
      joined += call;
    }
    EXPECT_EQ(handed, c.handed) << c.name;
    EXPECT_EQ(joined, all) << c.name;
    EXPECT_EQ(sink.write_error(), 0) << c.name;
  }
}

// A default view has no data at all; the sanitizer builds catch it being
// copied from.
TEST(BufferedSinkTest, AnEmptyViewWithoutDataAddsNothing) {
  RecordingSink sink;
  sink.write(std::string_view());
  sink.write("ab");
  sink.write(std::string_view());
  sink.flush();
  EXPECT_EQ(sink.calls, std::vector<std::string>{"ab"});
}

TEST(BufferedSinkTest, KeepsTheFirstErrorAndHandsNothingAfterIt) {
  // The failing call is a flush of the buffer, then a direct write.
  for (std::size_t second : {std::size_t{5}, kFull}) {
    RecordingSink sink(/*fail_at=*/0, EPIPE);
    sink.write("report");
    sink.flush();
    EXPECT_EQ(sink.write_error(), EPIPE);
    sink.write(std::string(second, 'x'));
    sink.flush();
    sink.write(std::string(kFull, 'y'));
    EXPECT_EQ(sink.calls, std::vector<std::string>{"report"}) << second;
    EXPECT_EQ(sink.write_error(), EPIPE);
  }
  // An error after good writes is kept as it was given.
  RecordingSink sink(/*fail_at=*/1, EIO);
  sink.write(std::string(kFull, 'a'));
  EXPECT_EQ(sink.write_error(), 0);
  sink.write(std::string(kFull, 'b'));
  sink.write(std::string(kFull, 'c'));
  EXPECT_EQ(sink.calls.size(), 2u);
  EXPECT_EQ(sink.write_error(), EIO);
}

}  // namespace
}  // namespace qm
