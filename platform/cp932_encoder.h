// The system's own conversion of UTF-8 text to code page 932, the
// counterpart of Cp932Decoder with the same table: iconv(3) on POSIX, the
// Windows API on Windows. It reads unit files that an editor saved as
// UTF-8, and the texts of the JSON that --json writes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qm {

struct Cp932Text {
  std::string text;
  // Characters that the code page cannot hold and bytes that are no
  // well-formed UTF-8; each became the replacement.
  long long replaced = 0;
};

// Converts UTF-8 to code page 932. Each character the code page lacks
// (an emoji, a kanji outside its rows) and each byte that is no
// well-formed UTF-8 becomes `replacement` and is counted; nothing is
// dropped, and no character is replaced by a look-alike. Nothing when the
// system has no converter for the code page.
std::optional<Cp932Text> utf8_to_cp932(std::string_view utf8, std::string_view replacement);

}  // namespace qm
