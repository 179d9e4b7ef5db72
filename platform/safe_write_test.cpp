#include "platform/safe_write.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <string>

#include "support/temp_dir.h"

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <csignal>
#endif

namespace qm {
namespace {

namespace fs = std::filesystem;
using Kind = WriteFailure::Kind;

// The names in the folder: no temporary file may be left behind.
std::vector<std::string> names_in(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(SafeWrite, WritesANewFileAndReplacesOnlyWhenAsked) {
  const test::TempDir dir;
  const std::string target = (dir.path() / "unit.dat").string();
  EXPECT_EQ(safe_write_file(target, "new", false), std::nullopt);
  EXPECT_EQ(test::read_file(target), "new");

  std::optional<WriteFailure> refused = safe_write_file(target, "other", false);
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->kind, Kind::kExists);
  EXPECT_EQ(test::read_file(target), "new");

  EXPECT_EQ(safe_write_file(target, "replaced", true), std::nullopt);
  EXPECT_EQ(test::read_file(target), "replaced");
  EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"unit.dat"});
}

// Content made as it is written, in pieces larger and smaller than a
// buffer, is read back from the file before the file takes its name; a
// check that finds it wanting leaves the target as it was.
TEST(SafeWrite, ContentIsReadBackBeforeTheFileTakesItsName) {
  struct Content : FileContent {
    void write(Sink& out) override {
      out.write(std::string(100000, 'a'));
      for (int i = 0; i < 1000; ++i) out.write("bc");
    }
    bool check(std::unique_ptr<ByteFile> written) override {
      read.clear();
      char block[4096];
      for (ReadResult r; (r = written->read(block, sizeof block)).size > 0;) {
        read.append(block, r.size);
      }
      return wanted;
    }
    bool wanted = true;
    std::string read;
  };
  std::string expected(100000, 'a');
  for (int i = 0; i < 1000; ++i) expected += "bc";
  const test::TempDir dir;
  const std::string target = (dir.path() / "unit.dat").string();
  Content content;
  EXPECT_EQ(safe_write_file(target, content, false), std::nullopt);
  EXPECT_EQ(content.read, expected);
  EXPECT_EQ(test::read_file(target), expected);

  ASSERT_EQ(safe_write_file(target, "old", true), std::nullopt);
  content.wanted = false;
  std::optional<WriteFailure> abandoned = safe_write_file(target, content, true);
  ASSERT_TRUE(abandoned);
  EXPECT_EQ(abandoned->kind, Kind::kAbandoned);
  EXPECT_TRUE(abandoned->existed);
  EXPECT_EQ(content.read, expected);
  EXPECT_EQ(test::read_file(target), "old");
  EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"unit.dat"});

  // Memory that runs out while the content is made leaves no trace either.
  struct Throws : FileContent {
    void write(Sink& out) override {
      out.write(std::string(100000, 'a'));
      throw std::bad_alloc();
    }
    bool check(std::unique_ptr<ByteFile>) override { return true; }
  } throws;
  EXPECT_THROW(safe_write_file(target, throws, true), std::bad_alloc);
  EXPECT_EQ(test::read_file(target), "old");
  EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"unit.dat"});
}

TEST(SafeWrite, FailsWithoutATraceWhereNoFileCanBeWritten) {
  const test::TempDir dir;
  fs::create_directory(dir.path() / "folder");
  struct Case {
    const char* name;
    std::string target;
    Kind kind;
  };
  const Case cases[] = {
      {"a folder that does not exist", (dir.path() / "missing" / "unit.dat").string(),
       Kind::kNoFolder},
      {"a folder as the target", (dir.path() / "folder").string(), Kind::kNotAFile},
      {"an empty name", "", Kind::kCreate},
      {"a name with a NUL", (dir.path() / "a").string() + std::string(1, '\0'), Kind::kCreate},
  };
  for (const Case& c : cases) {
    std::optional<WriteFailure> failure = safe_write_file(c.target, "bytes", true);
    ASSERT_TRUE(failure) << c.name;
    EXPECT_EQ(failure->kind, c.kind) << c.name;
    EXPECT_FALSE(failure->existed) << c.name;
  }
  EXPECT_EQ(safe_write_file(cases[0].target, "bytes", true)->where,
            (dir.path() / "missing").string());
  EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"folder"});
#ifndef _WIN32
  // A file where the target's folder should be, and a link that leads
  // back to itself, which no name resolves.
  const std::string file = (dir.path() / "file.dat").string();
  ASSERT_EQ(safe_write_file(file, "old", false), std::nullopt);
  for (const std::string& under : {file + "/unit.dat", file + "/sub/unit.dat"}) {
    std::optional<WriteFailure> under_a_file = safe_write_file(under, "bytes", true);
    ASSERT_TRUE(under_a_file) << under;
    EXPECT_EQ(under_a_file->kind, Kind::kNotAFolder) << under;
    EXPECT_EQ(under_a_file->where, file) << under;
  }
  const fs::path loop = dir.path() / "loop.dat";
  fs::create_symlink(loop.filename(), loop);
  std::optional<WriteFailure> looped = safe_write_file(loop.string(), "bytes", true);
  ASSERT_TRUE(looped);
  EXPECT_EQ(looped->kind, Kind::kCreate);
  EXPECT_EQ(looped->reason, std::strerror(ELOOP));
  EXPECT_EQ(looped->where, dir.path().string());
  EXPECT_EQ(test::read_file(file), "old");
  EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{"file.dat", "folder", "loop.dat"}));
#endif
}

#ifndef _WIN32

TEST(SafeWrite, ANameAsLongAsTheFolderTakesIsWritten) {
  // The temporary file's name is short whatever the target's: a name of
  // 255 bytes, the most most file systems take, is written like any other.
  const test::TempDir dir;
  const std::string target = (dir.path() / std::string(255, 'n')).string();
  EXPECT_EQ(safe_write_file(target, "new", false), std::nullopt);
  EXPECT_EQ(test::read_file(target), "new");
  EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{std::string(255, 'n')});
}

TEST(SafeWrite, ADeviceIsNeverReplaced) {
  std::optional<WriteFailure> failure = safe_write_file("/dev/full", "bytes", true);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->kind, Kind::kNotAFile);
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

// The file limit of the process stands for a full disk: a write past it
// fails as one on a full disk does.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }

 private:
  rlimit saved_;
};

TEST(SafeWrite, AFullDiskLeavesTheOldFileIntact) {
  const test::TempDir dir;
  const std::string target = dir.write("unit.dat", "old");
  const std::string big(100000, 'x');
  std::optional<WriteFailure> failure;
  {
    // Without the signal the write fails with EFBIG, as it does with
    // ENOSPC on a full disk.
    auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    FileSizeLimit limit(4096);
    failure = safe_write_file(target, big, true);
    std::signal(SIGXFSZ, old_handler);
  }
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->kind, Kind::kWrite);
  EXPECT_FALSE(failure->reason.empty());
  EXPECT_EQ(test::read_file(target), "old");
  EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"unit.dat"});
}

// The program interrupted in the middle of a write, by a signal that ends
// it or by its file size limit: the old file is as it was, and no
// temporary file is left beside it.
void raise_interrupt() { std::raise(SIGINT); }
void raise_terminate() { std::raise(SIGTERM); }

TEST(SafeWrite, AnInterruptedWriteLeavesTheOldFileAndNoTemporaryFile) {
  const test::TempDir dir;
  const std::string target = dir.write("unit.dat", "old");
  const std::string big(100000, 'x');
  const struct {
    int signal_number;
    void (*mid_write)();
  } signals[] = {{SIGINT, raise_interrupt}, {SIGTERM, raise_terminate}};
  for (const auto& s : signals) {
    EXPECT_EXIT(
        {
          safe_write_file(target, big, true, s.mid_write);
          std::_Exit(0);
        },
        ::testing::KilledBySignal(s.signal_number), "");
    EXPECT_EQ(test::read_file(target), "old") << s.signal_number;
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"unit.dat"}) << s.signal_number;
  }
  EXPECT_EXIT(
      {
        FileSizeLimit limit(4096);  // SIGXFSZ would end the process at 4096 bytes
        std::optional<WriteFailure> failure = safe_write_file(target, big, true);
        std::_Exit(failure && failure->kind == Kind::kWrite && failure->existed ? 3 : 0);
      },
      ::testing::ExitedWithCode(3), "");
  EXPECT_EQ(test::read_file(target), "old");
  EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"unit.dat"});
}

// What the ending signals do in the middle of a write, seen from within
// it: the target as it was, the temporary file beside it, an interrupt
// caught to remove that file, and a terminate the program was started
// ignoring still ignored, so that one arriving then ends nothing.
struct MidWriteState {
  std::string target;
  std::string target_bytes;
  std::vector<std::string> names;
  bool interrupt_caught = false;
  bool terminate_ignored = false;
};
MidWriteState mid_write_state;

void note_and_raise_terminate() {
  MidWriteState& s = mid_write_state;
  s.target_bytes = test::read_file(s.target);
  s.names = names_in(fs::path(s.target).parent_path());
  struct sigaction now;
  sigaction(SIGINT, nullptr, &now);
  s.interrupt_caught = now.sa_handler != SIG_DFL && now.sa_handler != SIG_IGN;
  sigaction(SIGTERM, nullptr, &now);
  s.terminate_ignored = now.sa_handler == SIG_IGN;
  std::raise(SIGTERM);
}

TEST(SafeWrite, ASignalIgnoredFromTheStartStaysIgnoredThroughAWrite) {
  const test::TempDir dir;
  mid_write_state = {};
  mid_write_state.target = dir.write("unit.dat", "old");
  const std::string big(100000, 'x');
  auto old_terminate = std::signal(SIGTERM, SIG_IGN);
  std::optional<WriteFailure> failure =
      safe_write_file(mid_write_state.target, big, true, note_and_raise_terminate);
  struct sigaction after;
  sigaction(SIGTERM, nullptr, &after);
  std::signal(SIGTERM, old_terminate);
  EXPECT_EQ(failure, std::nullopt);
  EXPECT_EQ(test::read_file(mid_write_state.target), big);
  EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"unit.dat"});
  EXPECT_EQ(mid_write_state.target_bytes, "old");
  ASSERT_EQ(mid_write_state.names.size(), 2u);
  EXPECT_TRUE(mid_write_state.names[0].starts_with(".qmview-")) << mid_write_state.names[0];
  EXPECT_TRUE(mid_write_state.interrupt_caught);
  EXPECT_TRUE(mid_write_state.terminate_ignored);
  EXPECT_EQ(after.sa_handler, SIG_IGN);
  sigaction(SIGINT, nullptr, &after);
  EXPECT_EQ(after.sa_handler, SIG_DFL);
}

TEST(SafeWrite, ALinkToNothingIsNamedAndNotFollowed) {
  const test::TempDir dir;
  const fs::path link = dir.path() / "link.dat";
  fs::create_symlink("gone/unit.dat", link);
  std::optional<WriteFailure> failure = safe_write_file(link.string(), "new", true);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->kind, Kind::kDanglingLink);
  EXPECT_EQ(failure->where, "gone/unit.dat");
  EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"link.dat"});
}

TEST(SafeWrite, KeepsTheModeOfAReplacedFileAndFollowsALink) {
  const test::TempDir dir;
  const std::string target = dir.write("unit.dat", "old");
  ASSERT_EQ(chmod(target.c_str(), 0640), 0);
  const fs::path link = dir.path() / "link.dat";
  fs::create_symlink("unit.dat", link);
  EXPECT_EQ(safe_write_file(link.string(), "new", true), std::nullopt);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(test::read_file(target), "new");
  struct stat st;
  ASSERT_EQ(stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

#endif

}  // namespace
}  // namespace qm
