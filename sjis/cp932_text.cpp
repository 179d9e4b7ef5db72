#include "sjis/cp932_text.h"

#include "platform/utf8_scan.h"

namespace qm {
namespace {

void replace(Cp932Text& to, std::string_view replacement) {
  to.replaced_at.push_back(to.text.size());
  to.text += replacement;
  ++to.replaced;
}

// A run of well-formed UTF-8 onto the end of the text.
void encode_run(const Cp932EncodeStep& convert, std::string_view run, std::string_view replacement,
                Cp932Text& to) {
  std::string& out = to.text;
  while (!run.empty()) {
    // No character grows from UTF-8 to code page 932: the run's size is
    // room enough, and the sixteen more take one character at least.
    const std::size_t used = out.size();
    out.resize(used + run.size() + 16);
    Cp932Encoder::Step step = convert(run, out.data() + used, out.size() - used);
    out.resize(used + step.written);
    run.remove_prefix(step.read);
    if (run.empty()) break;
    // Stopped at a character the code page lacks, or made no progress
    // (which a sane encoder never does with this much room): the
    // character is replaced, and the run goes on after it.
    if (step.unmapped || step.read == 0) {
      std::size_t length = utf8_char_length(run, 0);
      run.remove_prefix(length == 0 ? 1 : length);
      replace(to, replacement);
    }
  }
}

}  // namespace

Cp932Text utf8_to_cp932_with(const Cp932EncodeStep& convert, std::string_view utf8,
                             std::string_view replacement) {
  Cp932Text result;
  result.text.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    std::size_t run = utf8_valid_prefix(utf8.substr(i));
    encode_run(convert, utf8.substr(i, run), replacement, result);
    i += run;
    if (i < utf8.size()) {  // a byte that begins no well-formed character
      replace(result, replacement);
      ++i;
    }
  }
  return result;
}

std::optional<Cp932Text> utf8_to_cp932(std::string_view utf8, std::string_view replacement) {
  Cp932Encoder encoder;
  if (!encoder.available()) return std::nullopt;
  return utf8_to_cp932_with(
      [&encoder](std::string_view text, char* dst, std::size_t room) {
        return encoder.convert(text, dst, room);
      },
      utf8, replacement);
}

}  // namespace qm
