// Loaded ahead of the C library (LD_PRELOAD) to stand for a system whose
// calls fail where a test says, in QMVIEW_TEST_FAILING (one or more of
// these, separated by commas):
//   close-stdout   the close of standard output closes it, then fails
//                  with EIO (as NFS tells a failed write only then);
//   close-written  the same for any other descriptor open for writing;
//   close-stdout-interrupted  the close of standard output closes it, then
//                  fails with EINTR, as Linux may after a signal;
//   rename         every rename fails with EACCES;
//   link           every link fails with EPERM, as on a file system
//                  without links;
//   link-exists    every link fails with EEXIST, as when a file takes the
//                  name between the look for one and the link;
//   open-read      every open of a file for reading fails with EPERM, as
//                  a file sealed by the system or a security module;
//   pread          every pread fails with EIO, as a disk that takes a
//                  write and cannot give it back;
//   pread-changed  a pread from the start of a file gives its first byte
//                  with the lowest bit flipped, as a disk that gives back
//                  other bytes than it took;
//   fsync          every fsync fails with ENOSPC, as a file system that
//                  finds no room only when it flushes;
//   create         every mkostemp fails with EACCES, as in a folder the
//                  program may not write to;
//   interrupted    every other open for reading, read, write and pread
//                  fails with EINTR before it does anything, as when
//                  signals keep arriving (not the opens for writing: a
//                  coverage build's counts are written through one that
//                  is not retried).
// The C library's inline checks of open() would clash with the one here.
#undef _FORTIFY_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/types.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace {

// Whether the call is among the comma-separated ones the test names.
bool failing(const char* call) {
  const char* which = std::getenv("QMVIEW_TEST_FAILING");
  const std::size_t length = std::strlen(call);
  for (const char* at = which; at != nullptr && *at != '\0';) {
    const char* end = std::strchr(at, ',');
    const std::size_t n = end == nullptr ? std::strlen(at) : static_cast<std::size_t>(end - at);
    if (n == length && std::strncmp(at, call, n) == 0) return true;
    at = end == nullptr ? nullptr : end + 1;
  }
  return false;
}

bool close_fails(int fd) {
  if (failing("close-stdout")) return fd == 1;
  if (!failing("close-written") || fd <= 2) return false;
  const int flags = ::fcntl(fd, F_GETFL);
  return flags != -1 && (flags & O_ACCMODE) != O_RDONLY;
}

template <typename F>
F next(const char* name) {
  return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

// Whether this call, of those counted by calls, is one that "interrupted"
// fails: the first, the third, and so on.
bool interrupted(int& calls) {
  if (!failing("interrupted") || calls++ % 2 != 0) return false;
  errno = EINTR;
  return true;
}

// The bytes a pread from offset gave, changed as "pread-changed" says.
ssize_t changed(ssize_t got, void* buffer, off_t offset) {
  if (got > 0 && offset == 0 && failing("pread-changed")) static_cast<char*>(buffer)[0] ^= 1;
  return got;
}

}  // namespace

extern "C" int close(int fd) {
  static const auto real = next<int (*)(int)>("close");
  const bool fail = close_fails(fd);
  const bool interrupted = fd == 1 && failing("close-stdout-interrupted");
  const int result = real(fd);
  if (result == 0 && (fail || interrupted)) {
    errno = fail ? EIO : EINTR;
    return -1;
  }
  return result;
}

extern "C" int rename(const char* from, const char* to) {
  static const auto real = next<int (*)(const char*, const char*)>("rename");
  if (failing("rename")) {
    errno = EACCES;
    return -1;
  }
  return real(from, to);
}

extern "C" int link(const char* from, const char* to) {
  static const auto real = next<int (*)(const char*, const char*)>("link");
  if (failing("link") || failing("link-exists")) {
    errno = failing("link") ? EPERM : EEXIST;
    return -1;
  }
  return real(from, to);
}

extern "C" int open(const char* name, int flags, ...) {
  static const auto real = next<int (*)(const char*, int, ...)>("open");
  static int calls = 0;
  if ((flags & O_ACCMODE) == O_RDONLY && interrupted(calls)) return -1;
  if (failing("open-read") && (flags & O_ACCMODE) == O_RDONLY && (flags & O_DIRECTORY) == 0) {
    errno = EPERM;
    return -1;
  }
  va_list rest;
  va_start(rest, flags);
  const mode_t mode = (flags & O_CREAT) != 0 ? static_cast<mode_t>(va_arg(rest, int)) : 0;
  va_end(rest);
  return real(name, flags, mode);
}

extern "C" ssize_t pread(int fd, void* buffer, size_t size, off_t offset) {
  static const auto real = next<ssize_t (*)(int, void*, size_t, off_t)>("pread");
  static int calls = 0;
  if (interrupted(calls)) return -1;
  if (failing("pread")) {
    errno = EIO;
    return -1;
  }
  return changed(real(fd, buffer, size, offset), buffer, offset);
}

extern "C" ssize_t pread64(int fd, void* buffer, size_t size, off_t offset) {
  static const auto real = next<ssize_t (*)(int, void*, size_t, off_t)>("pread64");
  static int calls = 0;
  if (interrupted(calls)) return -1;
  if (failing("pread")) {
    errno = EIO;
    return -1;
  }
  return changed(real(fd, buffer, size, offset), buffer, offset);
}

extern "C" ssize_t read(int fd, void* buffer, size_t size) {
  static const auto real = next<ssize_t (*)(int, void*, size_t)>("read");
  static int calls = 0;
  if (interrupted(calls)) return -1;
  return real(fd, buffer, size);
}

extern "C" ssize_t write(int fd, const void* buffer, size_t size) {
  static const auto real = next<ssize_t (*)(int, const void*, size_t)>("write");
  static int calls = 0;
  if (interrupted(calls)) return -1;
  return real(fd, buffer, size);
}

extern "C" int fsync(int fd) {
  static const auto real = next<int (*)(int)>("fsync");
  if (failing("fsync")) {
    errno = ENOSPC;
    return -1;
  }
  return real(fd);
}

extern "C" int mkostemp(char* name, int flags) {
  static const auto real = next<int (*)(char*, int)>("mkostemp");
  if (failing("create")) {
    errno = EACCES;
    return -1;
  }
  return real(name, flags);
}

extern "C" int mkostemp64(char* name, int flags) {
  static const auto real = next<int (*)(char*, int)>("mkostemp64");
  if (failing("create")) {
    errno = EACCES;
    return -1;
  }
  return real(name, flags);
}
