#include "platform/cp932_table_encoder.h"

#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/cp932_table_decoder.h"
#include "platform/utf8_scan.h"

namespace qm {
namespace {

// The code point of the well-formed UTF-8 character at text[0].
char32_t code_point(std::string_view text, std::size_t length) {
  auto b = [&](std::size_t i) {
    return static_cast<char32_t>(static_cast<unsigned char>(text[i]));
  };
  switch (length) {
    case 1: return b(0);
    case 2: return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    case 3: return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    default:
      return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
  }
}

// Adds the code to the map under the character it decodes to, unless a
// code already stands there.
void add(std::unordered_map<char32_t, std::string>& map, std::string code) {
  char utf8[16];
  Cp932Decoder::Step step = convert_cp932_by_table(code, utf8, sizeof utf8);
  if (step.unmapped || step.read != code.size() || step.written == 0) return;
  std::string_view text(utf8, step.written);
  std::size_t length = utf8_char_length(text, 0);
  if (length != step.written) return;
  map.emplace(code_point(text, length), std::move(code));
}

// Every character of the code page, by code point, in the order of
// preference that the systems' tables keep.
const std::unordered_map<char32_t, std::string>& code_of() {
  static const std::unordered_map<char32_t, std::string> map = [] {
    std::unordered_map<char32_t, std::string> m;
    for (int b = 0x00; b <= 0xDF; ++b) {
      if (b < 0x80 || b >= 0xA1) add(m, std::string(1, static_cast<char>(b)));
    }
    auto leads = [&](int first, int last) {
      for (int lead = first; lead <= last; ++lead) {
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
          if (trail == 0x7F) continue;
          add(m, std::string{static_cast<char>(lead), static_cast<char>(trail)});
        }
      }
    };
    leads(0x81, 0x86);  // JIS X 0208
    leads(0x88, 0x9F);
    leads(0xE0, 0xEA);
    leads(0x87, 0x87);  // NEC row 13
    leads(0xFA, 0xFC);  // IBM extensions
    leads(0xED, 0xEE);  // their NEC selection
    leads(0xEB, 0xEC);
    leads(0xEF, 0xF9);  // the user-defined area
    // iconv's codes for characters the code page has only a look-alike of.
    static constexpr struct {
      char32_t code_point;
      const char* code;
    } kLookAlikes[] = {
        {0x00A2, "\x81\x91"}, {0x00A3, "\x81\x92"}, {0x00A5, "\x5C"},
        {0x00AC, "\x81\xCA"}, {0x2014, "\x81\x5C"}, {0x2016, "\x81\x61"},
        {0x203E, "\x7E"},     {0x2212, "\x81\x7C"}, {0x301C, "\x81\x60"},
    };
    for (const auto& l : kLookAlikes) m.emplace(l.code_point, l.code);
    return m;
  }();
  return map;
}

}  // namespace

Cp932Encoder::Step encode_cp932_by_table(std::string_view utf8, char* dst, std::size_t room) {
  const std::unordered_map<char32_t, std::string>& map = code_of();
  Cp932Encoder::Step step{0, 0, false};
  while (step.read < utf8.size()) {
    std::size_t length = utf8_char_length(utf8, step.read);
    auto found = length == 0 ? map.end() : map.find(code_point(utf8.substr(step.read), length));
    if (found == map.end()) {
      step.unmapped = true;
      break;
    }
    const std::string& code = found->second;
    if (room - step.written < code.size()) break;
    code.copy(dst + step.written, code.size());
    step.written += code.size();
    step.read += length;
  }
  return step;
}

}  // namespace qm
