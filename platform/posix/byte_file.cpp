#include "platform/byte_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

namespace qm {
namespace {

class PosixFile : public ByteFile {
 public:
  PosixFile(int fd, std::uint64_t size, bool owned = true) : fd_(fd), left_(size), owned_(owned) {}
  ~PosixFile() override {
    if (owned_) ::close(fd_);
  }
  PosixFile(const PosixFile&) = delete;
  PosixFile& operator=(const PosixFile&) = delete;

  ReadResult read(char* buffer, std::size_t size) override {
    for (;;) {
      ssize_t n = ::read(fd_, buffer, size);
      if (n >= 0) {
        const auto got = static_cast<std::size_t>(n);
        left_ = got < left_ ? left_ - got : 0;
        return {got, 0};
      }
      if (errno != EINTR) return {0, errno};
    }
  }

  std::uint64_t size_left() const override { return left_; }

 private:
  int fd_;
  std::uint64_t left_;
  bool owned_;
};

}  // namespace

std::unique_ptr<ByteFile> standard_input_file() {
  return std::make_unique<PosixFile>(STDIN_FILENO, 0, false);
}

OpenedFile open_byte_file(const std::string& name) {
  // A name cannot hold a NUL byte; cutting it there would open another file.
  if (name.find('\0') != std::string::npos) return {nullptr, EINVAL};
  int fd;
  do {
    fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return {nullptr, errno};
  // A directory opens for reading on POSIX but holds no text.
  struct stat st;
  int error = 0;
  if (::fstat(fd, &st) != 0) {
    error = errno;
  } else if (S_ISDIR(st.st_mode)) {
    error = EISDIR;
  }
  if (error != 0) {
    ::close(fd);
    return {nullptr, error};
  }
  try {
    // Only a regular file's size counts what it holds.
    const std::uint64_t size =
        S_ISREG(st.st_mode) && st.st_size > 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
    return {std::make_unique<PosixFile>(fd, size), 0};
  } catch (...) {
    ::close(fd);
    throw;
  }
}

}  // namespace qm
