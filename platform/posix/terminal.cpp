/*
 * Asks the system about the standard streams and the user's locale, keeping no answer between
 * calls.
 */
#include "platform/terminal.h"

#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <clocale>
#include <string>
#include <string_view>

namespace qm {
namespace {

bool is_utf8_codeset(std::string_view name) {
  std::string folded;
  for (char c : name) {
    // Separators go and case is folded, so "utf-8" and "UTF_8" both become "UTF8".
    if (c == '-' || c == '_') continue;
    folded += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return folded == "UTF8";
}

}  // namespace

bool is_terminal(StandardStream stream) {
  return ::isatty(stream == StandardStream::kOutput ? STDOUT_FILENO : STDERR_FILENO) == 1;
}

bool locale_is_utf8() {
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  // A copy, since the next setlocale call may overwrite what the pointer names.
  std::string saved = current != nullptr ? current : "C";
  if (std::setlocale(LC_CTYPE, "") == nullptr) return false;  // no such locale: left as it was
  // Must come before the locale is put back: nl_langinfo describes the one in force.
  bool utf8 = is_utf8_codeset(nl_langinfo(CODESET));
  std::setlocale(LC_CTYPE, saved.c_str());
  return utf8;
}

bool terminals_draw_ambiguous_narrow() { return true; }

int terminal_columns(StandardStream stream) {
  winsize size{};
  const int fd = stream == StandardStream::kOutput ? STDOUT_FILENO : STDERR_FILENO;
  if (::ioctl(fd, TIOCGWINSZ, &size) != 0) return 0;
  return size.ws_col;
}

}  // namespace qm
