/*
 * Looks through UTF-8 bytes for control characters and stops at the first one found.
 */
#include "support/utf8_check.h"

namespace qm::test {

bool has_unsafe_control(std::string_view utf8) {
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    auto b = static_cast<unsigned char>(utf8[i]);
    if ((b < 0x20 && b != '\n' && b != '\t') || b == 0x7F) return true;
    // A C1 control is C2 followed by 80 to 9F; a C2 that ends the text is passed over.
    if (b == 0xC2 && i + 1 < utf8.size()) {
      auto next = static_cast<unsigned char>(utf8[i + 1]);
      if (next >= 0x80 && next <= 0x9F) return true;
    }
  }
  return false;
}

}  // namespace qm::test
