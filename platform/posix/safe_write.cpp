#include "platform/safe_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/buffered_sink.h"

namespace qm {
namespace {

WriteFailure failure(WriteFailure::Kind kind, int code, std::string where = {},
                     bool existed = false) {
  return WriteFailure{kind, code != 0 ? std::string(std::strerror(code)) : std::string(),
                      std::move(where), existed};
}

// The folder part of a name.
std::string folder_of(const std::string& name) {
  std::size_t slash = name.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return name.substr(0, slash);
}

// The permissions a new file gets from the umask, which can only be read
// by setting it.
mode_t new_file_mode() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Writes the bytes, after the first part of them calling mid_write.
bool write_all(int fd, std::string_view bytes, int& error, void (*mid_write)()) {
  bool first = true;
  while (!bytes.empty()) {
    std::size_t most = first && mid_write != nullptr ? bytes.size() / 2 + 1 : std::size_t{1} << 30;
    std::size_t chunk = bytes.size() < most ? bytes.size() : most;
    ssize_t n = ::write(fd, bytes.data(), chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      return false;
    }
    if (n == 0) {
      error = ENOSPC;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
    if (first && mid_write != nullptr) mid_write();
    first = false;
  }
  return true;
}

// The temporary file's bytes, a buffer-full at a time, mid_write called
// within the first hand-over.
class TempFileSink : public BufferedSink {
 public:
  TempFileSink(int fd, void (*mid_write)()) : fd_(fd), mid_write_(mid_write) {}
  ~TempFileSink() override { flush(); }
  TempFileSink(const TempFileSink&) = delete;
  TempFileSink& operator=(const TempFileSink&) = delete;

 protected:
  int write_through(const char* bytes, std::size_t n) override {
    void (*mid_write)() = mid_write_;
    mid_write_ = nullptr;
    int error = 0;
    return write_all(fd_, std::string_view(bytes, n), error, mid_write) ? 0 : error;
  }

 private:
  int fd_;
  void (*mid_write_)();
};

// The temporary file read from its start through the descriptor it was
// written by, which stays open: its name could by now be another file's.
class WrittenFile : public ByteFile {
 public:
  explicit WrittenFile(int fd) : fd_(fd) {}
  ReadResult read(char* buffer, std::size_t size) override {
    for (;;) {
      ssize_t n = ::pread(fd_, buffer, size, offset_);
      if (n >= 0) {
        offset_ += n;
        return {static_cast<std::size_t>(n), 0};
      }
      if (errno != EINTR) return {0, errno};
    }
  }

 private:
  int fd_;
  off_t offset_ = 0;
};

// The signals that end a program and that it can catch: while a
// temporary file exists, each removes it first.
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The temporary file's name for the handler, which may only read it.
const char* volatile pending_name = nullptr;

extern "C" void remove_pending_and_end(int signal_number) {
  const char* name = pending_name;
  if (name != nullptr) ::unlink(name);
  // SA_RESETHAND has put back the default action: the program ends as the
  // signal ends it, and whoever waits for it sees that.
  ::raise(signal_number);
}

// The temporary file, removed unless it has taken its name, and removed
// by the ending signals while it exists. A file size limit fails the
// write (EFBIG) instead of ending the program, so that the file is
// removed here.
class TempFile {
 public:
  explicit TempFile(const std::string& folder) : name_(folder + "/.qmview-XXXXXX") {}
  ~TempFile() {
    if (fd_ < 0) return;
    if (open_) ::close(fd_);
    if (!kept_) ::unlink(name_.c_str());
    pending_name = nullptr;
    for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
      ::sigaction(kEndingSignals[i], &saved_[i], nullptr);
    }
    ::sigaction(SIGXFSZ, &saved_size_, nullptr);
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  // Makes the file; the descriptor, or -1 with errno set.
  int create() {
    sigset_t ending, before;
    sigemptyset(&ending);
    for (int s : kEndingSignals) sigaddset(&ending, s);
    // No signal between making the file and knowing its name.
    ::sigprocmask(SIG_BLOCK, &ending, &before);
    fd_ = ::mkostemp(name_.data(), O_CLOEXEC);
    const int error = errno;
    open_ = fd_ >= 0;
    if (fd_ >= 0) watch();
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
    errno = error;
    return fd_;
  }
  const std::string& name() const { return name_; }
  void keep() { kept_ = true; }
  // Closes the descriptor, which is closed at the end in any case (a
  // write or a check that throws).
  int close() {
    open_ = false;
    return ::close(fd_);
  }

 private:
  void watch() {
    pending_name = name_.c_str();
    struct sigaction remove = {};
    remove.sa_handler = remove_pending_and_end;
    remove.sa_flags = SA_RESETHAND;
    sigemptyset(&remove.sa_mask);
    for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
      ::sigaction(kEndingSignals[i], nullptr, &saved_[i]);
      // A signal the program was started ignoring stays ignored.
      if (saved_[i].sa_handler != SIG_IGN) ::sigaction(kEndingSignals[i], &remove, nullptr);
    }
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, &saved_size_);
  }

  std::string name_;
  int fd_ = -1;
  bool open_ = false;
  bool kept_ = false;
  struct sigaction saved_[std::size(kEndingSignals)] = {};
  struct sigaction saved_size_ = {};
};

void sync_folder(const std::string& folder) {
  // Makes the rename itself last; some file systems cannot, which costs
  // nothing but that.
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The first part of `folder` that is there but is no folder ("plain" of
// "plain/sub", where plain is a file), which a name through it meets;
// empty when there is none.
std::string part_that_is_no_folder(const std::string& folder) {
  for (std::size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
    const std::string part = folder.substr(0, end);
    struct stat st;
    if (::stat(part.c_str(), &st) != 0) return "";
    if (!S_ISDIR(st.st_mode)) return part;
    if (end == std::string::npos) return "";
  }
}

// What a symbolic link points at, as it says it.
std::string link_text(const std::string& name) {
  std::vector<char> text(PATH_MAX + 1);
  ssize_t n = ::readlink(name.c_str(), text.data(), text.size());
  return n > 0 ? std::string(text.data(), static_cast<std::size_t>(n)) : std::string();
}

}  // namespace

std::optional<WriteFailure> safe_write_file(const std::string& name, FileContent& content,
                                            bool replace, void (*mid_write)()) {
  using Kind = WriteFailure::Kind;
  if (name.empty() || name.find('\0') != std::string::npos) return failure(Kind::kCreate, EINVAL);
  std::string target = name;
  struct stat st;
  bool exists = ::lstat(target.c_str(), &st) == 0;
  if (exists && S_ISLNK(st.st_mode)) {
    char* resolved = ::realpath(name.c_str(), nullptr);
    if (resolved == nullptr) {
      const int error = errno;
      if (error == ENOENT) return failure(Kind::kDanglingLink, 0, link_text(name));
      return failure(Kind::kCreate, error, folder_of(name));
    }
    target = resolved;
    std::free(resolved);
    exists = ::stat(target.c_str(), &st) == 0;
  }
  if (exists && !S_ISREG(st.st_mode)) return failure(Kind::kNotAFile, 0);
  if (exists && !replace) return failure(Kind::kExists, 0);
  const mode_t mode = exists ? (st.st_mode & 07777) : new_file_mode();

  const std::string folder = folder_of(target);
  TempFile temp(folder);
  int fd = temp.create();
  if (fd < 0) {
    const int error = errno;
    if (error == ENOTDIR) {
      std::string part = part_that_is_no_folder(folder_of(name));
      if (!part.empty()) return failure(Kind::kNotAFolder, 0, std::move(part));
    }
    const bool no_folder = error == ENOENT || error == ENOTDIR;
    return failure(no_folder ? Kind::kNoFolder : Kind::kCreate, error, folder_of(name));
  }
  ::fchmod(fd, mode);
  int error = 0;
  {
    TempFileSink sink(fd, mid_write);
    content.write(sink);
    sink.flush();
    error = sink.write_error();
  }
  bool written = error == 0;
  if (written && ::fsync(fd) != 0) {
    written = false;
    error = errno;
  }
  const bool wanted = !written || content.check(std::make_unique<WrittenFile>(fd));
  // A failed close may be the first word of a failed write (NFS). It is
  // not retried: after EINTR the descriptor is gone already on Linux.
  if (temp.close() != 0 && written) {
    written = false;
    error = errno;
  }
  if (!written) return failure(Kind::kWrite, error, {}, exists);
  if (!wanted) return failure(Kind::kAbandoned, 0, {}, exists);

  if (replace) {
    if (::rename(temp.name().c_str(), target.c_str()) != 0) {
      return failure(Kind::kReplace, errno, {}, exists);
    }
    temp.keep();
  } else if (::link(temp.name().c_str(), target.c_str()) != 0) {
    // link never replaces a file; where the file system has no links, a
    // file that appears between this look and the rename is replaced.
    if (errno == EEXIST) return failure(Kind::kExists, 0);
    if (::lstat(target.c_str(), &st) == 0) return failure(Kind::kExists, 0);
    if (::rename(temp.name().c_str(), target.c_str()) != 0) {
      return failure(Kind::kReplace, errno);
    }
    temp.keep();
  }
  sync_folder(folder);
  return std::nullopt;
}

}  // namespace qm
