#include "platform/cp932_encoder.h"

#include <windows.h>

#include "platform/utf8_scan.h"

namespace qm {
namespace {

constexpr UINT kShiftJis = 932;

// Well-formed runs are converted in pieces of about this many bytes, cut
// between characters, so that every size fits the API's int.
constexpr std::size_t kPiece = 1 << 20;

std::wstring to_utf16(std::string_view utf8) {
  std::wstring wide(utf8.size(), L'\0');
  int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                              static_cast<int>(wide.size()));
  wide.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  return wide;
}

// Appends the code page 932 form of the UTF-16 text; false, with nothing
// appended, when a character of it has none.
bool append_cp932(std::wstring_view wide, std::string& out) {
  if (wide.empty()) return true;
  std::size_t used = out.size();
  out.resize(used + wide.size() * 2);
  BOOL used_default = FALSE;
  int n = WideCharToMultiByte(kShiftJis, WC_NO_BEST_FIT_CHARS, wide.data(),
                              static_cast<int>(wide.size()), out.data() + used,
                              static_cast<int>(wide.size() * 2), nullptr, &used_default);
  if (n <= 0 || used_default) {
    out.resize(used);
    return false;
  }
  out.resize(used + static_cast<std::size_t>(n));
  return true;
}

void convert_run(std::string_view run, std::string_view replacement, Cp932Text& to) {
  std::wstring wide = to_utf16(run);
  if (append_cp932(wide, to.text)) return;
  // Some character has no code: one at a time, a surrogate pair as one.
  for (std::size_t i = 0; i < wide.size();) {
    std::size_t length = wide[i] >= 0xD800 && wide[i] <= 0xDBFF && i + 1 < wide.size() ? 2 : 1;
    if (!append_cp932(std::wstring_view(wide).substr(i, length), to.text)) {
      to.text += replacement;
      ++to.replaced;
    }
    i += length;
  }
}

}  // namespace

std::optional<Cp932Text> utf8_to_cp932(std::string_view utf8, std::string_view replacement) {
  if (!IsValidCodePage(kShiftJis)) return std::nullopt;
  Cp932Text result;
  result.text.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    std::string_view piece = utf8.substr(i, kPiece);
    std::size_t run = utf8_valid_prefix(piece);
    // A character that the piece cuts off waits for the next piece.
    if (run == piece.size()) {
      while (run > 0 && i + run < utf8.size() &&
             (static_cast<unsigned char>(utf8[i + run]) & 0xC0) == 0x80) {
        --run;
      }
    }
    convert_run(utf8.substr(i, run), replacement, result);
    i += run;
    if (i < utf8.size() && utf8_char_length(utf8, i) == 0) {
      // A byte that begins no well-formed character.
      result.text += replacement;
      ++result.replaced;
      ++i;
    }
  }
  return result;
}

}  // namespace qm
