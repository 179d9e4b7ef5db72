// UTF-8 text turned into code page 932: unit files that an editor saved
// as UTF-8, and the texts of JSON read back. The system's encoder
// (platform/cp932_encoder.h) converts the well-formed runs; here each
// character the code page lacks (an emoji, a kanji outside its rows) and
// each byte that is no well-formed UTF-8 becomes the replacement and is
// counted, the same on every system. Nothing is dropped, and no
// character is replaced by a look-alike.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp932_encoder.h"

namespace qm {

struct Cp932Text {
  std::string text;
  // Characters that the code page cannot hold and bytes that are no
  // well-formed UTF-8; each became the replacement.
  long long replaced = 0;
  // Where each replacement begins in `text`, in order: what a writer
  // must not pass off as the text's own.
  std::vector<std::size_t> replaced_at;
};

// One step of an encoder: as Cp932Encoder::convert.
using Cp932EncodeStep =
    std::function<Cp932Encoder::Step(std::string_view utf8, char* dst, std::size_t room)>;

// UTF-8 to code page 932 with the system's encoder; nothing when the
// system has none.
std::optional<Cp932Text> utf8_to_cp932(std::string_view utf8, std::string_view replacement);

// The same with the encoder given (the table of our own, in its test).
Cp932Text utf8_to_cp932_with(const Cp932EncodeStep& convert, std::string_view utf8,
                             std::string_view replacement);

}  // namespace qm
