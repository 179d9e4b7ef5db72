#include "sjis/terminal_safe_sink.h"

namespace qm {
namespace {

bool is_unsafe_control(unsigned char b) {
  return (b < 0x20 && b != '\n' && b != '\t') || b == 0x7F;
}

}  // namespace

void TerminalSafeSink::write(std::string_view bytes) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (!is_unsafe_control(static_cast<unsigned char>(bytes[i]))) continue;
    target_.write(bytes.substr(start, i - start));
    target_.write("?");
    start = i + 1;
  }
  target_.write(bytes.substr(start));
}

}  // namespace qm
