// Loaded ahead of the C library (LD_PRELOAD) to stand for a system that
// has no code page 932 converter: every iconv_open fails as glibc's does
// for a conversion it does not know.
#include <iconv.h>

#include <cerrno>

extern "C" iconv_t iconv_open(const char*, const char*) {
  errno = EINVAL;
  return reinterpret_cast<iconv_t>(-1);
}
