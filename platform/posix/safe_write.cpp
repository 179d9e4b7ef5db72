#include "platform/safe_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace qm {
namespace {

WriteFailure failure(WriteFailure::Kind kind, int code) {
  return WriteFailure{kind, code != 0 ? std::string(std::strerror(code)) : std::string()};
}

// The folder part of a name, and the rest.
std::string folder_of(const std::string& name) {
  std::size_t slash = name.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return name.substr(0, slash);
}

std::string base_of(const std::string& name) {
  std::size_t slash = name.rfind('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

// The permissions a new file gets from the umask, which can only be read
// by setting it.
mode_t new_file_mode() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

bool write_all(int fd, std::string_view bytes, int& error) {
  while (!bytes.empty()) {
    std::size_t chunk = bytes.size() < (std::size_t{1} << 30) ? bytes.size() : std::size_t{1} << 30;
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
  }
  return true;
}

// The temporary file, removed unless it has taken its name.
class TempFile {
 public:
  explicit TempFile(std::string name) : name_(std::move(name)) {}
  ~TempFile() {
    if (!kept_) ::unlink(name_.c_str());
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  const std::string& name() const { return name_; }
  void keep() { kept_ = true; }

 private:
  std::string name_;
  bool kept_ = false;
};

void sync_folder(const std::string& folder) {
  // Makes the rename itself last; some file systems cannot, which costs
  // nothing but that.
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::optional<WriteFailure> safe_write_file(const std::string& name, std::string_view bytes,
                                            bool replace) {
  using Kind = WriteFailure::Kind;
  if (name.empty() || name.find('\0') != std::string::npos) return failure(Kind::kCreate, EINVAL);
  std::string target = name;
  struct stat st;
  bool exists = ::lstat(target.c_str(), &st) == 0;
  if (exists && S_ISLNK(st.st_mode)) {
    char* resolved = ::realpath(name.c_str(), nullptr);
    if (resolved == nullptr) return failure(Kind::kCreate, errno);
    target = resolved;
    std::free(resolved);
    exists = ::stat(target.c_str(), &st) == 0;
  }
  if (exists && !S_ISREG(st.st_mode)) return failure(Kind::kNotAFile, 0);
  if (exists && !replace) return failure(Kind::kExists, 0);
  const mode_t mode = exists ? (st.st_mode & 07777) : new_file_mode();

  const std::string folder = folder_of(target);
  std::string pattern = folder + "/." + base_of(target) + ".XXXXXX";
  int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) return failure(Kind::kCreate, errno);
  TempFile temp(pattern);
  ::fchmod(fd, mode);
  int error = 0;
  bool written = write_all(fd, bytes, error);
  if (written && ::fsync(fd) != 0) {
    written = false;
    error = errno;
  }
  // A failed close may be the first word of a failed write (NFS). It is
  // not retried: after EINTR the descriptor is gone already on Linux.
  if (::close(fd) != 0 && written) {
    written = false;
    error = errno;
  }
  if (!written) return failure(Kind::kWrite, error);

  if (replace) {
    if (::rename(temp.name().c_str(), target.c_str()) != 0) {
      return failure(Kind::kReplace, errno);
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
