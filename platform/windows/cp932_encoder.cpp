#include "platform/cp932_encoder.h"

#include <windows.h>

#include "platform/utf8_scan.h"

namespace qm {
namespace {

constexpr UINT kShiftJis = 932;

// Text is converted in chunks of this many bytes at most, through UTF-16
// on the stack.
constexpr std::size_t kChunk = 256;

// The code page 932 form of the UTF-16 text at dst; 0 when a character of
// it has none (or there is no room).
std::size_t to_cp932(const wchar_t* wide, int count, char* dst, std::size_t room) {
  BOOL used_default = FALSE;
  int n = WideCharToMultiByte(kShiftJis, WC_NO_BEST_FIT_CHARS, wide, count, dst,
                              static_cast<int>(room), nullptr, &used_default);
  return n > 0 && !used_default ? static_cast<std::size_t>(n) : 0;
}

int to_utf16(std::string_view utf8, wchar_t* wide) {
  return MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide,
                             static_cast<int>(kChunk));
}

}  // namespace

// The system's converter needs no state; the handle only tells that the
// system has the code page.
Cp932Encoder::Cp932Encoder() : handle_(IsValidCodePage(kShiftJis) ? this : nullptr) {}

Cp932Encoder::~Cp932Encoder() = default;

bool Cp932Encoder::available() const { return handle_ != nullptr; }

Cp932Encoder::Step Cp932Encoder::convert(std::string_view utf8, char* dst, std::size_t room) {
  Step step{0, 0, false};
  if (handle_ == nullptr) return Step{0, 0, !utf8.empty()};
  wchar_t wide[kChunk];
  while (step.read < utf8.size()) {
    // Whole characters, no more than kChunk bytes, each of which takes at
    // most two bytes of the room.
    std::size_t size = 0;
    std::size_t characters = 0;
    while (step.read + size < utf8.size()) {
      std::size_t length = utf8_char_length(utf8, step.read + size);
      if (length == 0 || size + length > kChunk || 2 * (characters + 1) > room - step.written) {
        break;
      }
      size += length;
      ++characters;
    }
    if (size == 0) break;  // the room is full
    std::string_view chunk = utf8.substr(step.read, size);
    int count = to_utf16(chunk, wide);
    std::size_t n = to_cp932(wide, count, dst + step.written, room - step.written);
    if (n > 0) {
      step.read += size;
      step.written += n;
      continue;
    }
    // Some character has no code: one at a time up to it.
    for (std::size_t at = 0; at < size;) {
      std::size_t length = utf8_char_length(chunk, at);
      int units = to_utf16(chunk.substr(at, length), wide);
      std::size_t one = to_cp932(wide, units, dst + step.written, room - step.written);
      if (one == 0) {
        step.unmapped = true;
        return step;
      }
      step.read += length;
      step.written += one;
      at += length;
    }
  }
  return step;
}

}  // namespace qm
