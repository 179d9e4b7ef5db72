/*
 * Passes text on to the target in unbroken runs, writing a question mark for each unsafe byte
 * between them.
 */
#include "sjis/terminal_safe_sink.h"

namespace qm {

bool TerminalSafeSink::is_unsafe(unsigned char byte) const {
  if ((byte < 0x20 && byte != '\n' && byte != '\t') || byte == 0x7F) return true;
  return breaks_c1_pairs_ && after_c2_ && byte >= 0x80 && byte <= 0x9F;
}

void TerminalSafeSink::write(std::string_view bytes) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    const bool unsafe = is_unsafe(byte);
    // Must come after is_unsafe, which needs the flag to describe the byte before this one.
    after_c2_ = byte == 0xC2;
    if (!unsafe) continue;
    target_.write(bytes.substr(start, i - start));
    target_.write("?");
    start = i + 1;
  }
  target_.write(bytes.substr(start));
}

}  // namespace qm
