// Loaded ahead of the C library (LD_PRELOAD) to stand for a system whose
// close() fails after the data went (as NFS tells a failed write only
// then): with QMVIEW_TEST_FAILING_CLOSE=stdout the close of standard
// output, with =written the close of any other descriptor opened for
// writing, closes it and then fails with EIO.
#include <dlfcn.h>
#include <fcntl.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

bool fails(int fd) {
  const char* which = std::getenv("QMVIEW_TEST_FAILING_CLOSE");
  if (which == nullptr) return false;
  if (std::strcmp(which, "stdout") == 0) return fd == 1;
  if (std::strcmp(which, "written") != 0 || fd <= 2) return false;
  const int flags = ::fcntl(fd, F_GETFL);
  return flags != -1 && (flags & O_ACCMODE) != O_RDONLY;
}

}  // namespace

extern "C" int close(int fd) {
  using Close = int (*)(int);
  static const Close real = reinterpret_cast<Close>(::dlsym(RTLD_NEXT, "close"));
  const bool fail = fails(fd);
  const int result = real(fd);
  if (result == 0 && fail) {
    errno = EIO;
    return -1;
  }
  return result;
}
