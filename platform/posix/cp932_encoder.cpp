#include "platform/cp932_encoder.h"

#include <iconv.h>
#include <cerrno>

#include "platform/utf8_scan.h"

namespace qm {
namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

// Closes the converter however the conversion ends.
class Converter {
 public:
  Converter() {
    // Systems name the table differently; the second is its registered
    // name. No //TRANSLIT: a look-alike could be a quote or a comma.
    cd_ = iconv_open("CP932", "UTF-8");
    if (cd_ == kNoConverter) cd_ = iconv_open("WINDOWS-31J", "UTF-8");
  }
  ~Converter() {
    if (cd_ != kNoConverter) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool available() const { return cd_ != kNoConverter; }

  // Converts well-formed UTF-8 onto the end of `to`.
  void convert(std::string_view run, std::string_view replacement, Cp932Text& to) {
    // No character grows from UTF-8 to code page 932, so the run's size is
    // room enough but for replacements; more is made when it runs short.
    std::string& out = to.text;
    std::size_t used = out.size();
    out.resize(used + run.size() + 16);
    // iconv takes a pointer to non-const input but only reads through it.
    char* in = const_cast<char*>(run.data());
    std::size_t in_left = run.size();
    while (in_left > 0) {
      char* dst = out.data() + used;
      std::size_t room = out.size() - used;
      std::size_t result = iconv(cd_, &in, &in_left, &dst, &room);
      used = out.size() - room;
      if (result != static_cast<std::size_t>(-1)) break;
      if (errno == E2BIG) {
        out.resize(out.size() * 2 + 16);
        continue;
      }
      // EILSEQ: a character the code page lacks. (EINVAL, a character cut
      // off, cannot happen with a well-formed run; it is replaced alike.)
      std::string_view rest(in, in_left);
      std::size_t length = utf8_char_length(rest, 0);
      if (length == 0) length = 1;
      in += length;
      in_left -= length;
      if (out.size() - used < replacement.size()) out.resize(out.size() * 2 + 16);
      out.replace(used, replacement.size(), replacement);
      used += replacement.size();
      ++to.replaced;
    }
    out.resize(used);
  }

 private:
  iconv_t cd_;
};

}  // namespace

std::optional<Cp932Text> utf8_to_cp932(std::string_view utf8, std::string_view replacement) {
  Converter converter;
  if (!converter.available()) return std::nullopt;
  Cp932Text result;
  result.text.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    std::size_t run = utf8_valid_prefix(utf8.substr(i));
    converter.convert(utf8.substr(i, run), replacement, result);
    i += run;
    if (i < utf8.size()) {
      // A byte that begins no well-formed character.
      result.text += replacement;
      ++result.replaced;
      ++i;
    }
  }
  return result;
}

}  // namespace qm
