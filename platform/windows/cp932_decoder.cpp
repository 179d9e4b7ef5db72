#include "platform/cp932_decoder.h"

#include <windows.h>
#include <algorithm>

#include "platform/cp932_bytes.h"

namespace qm {
namespace {

constexpr UINT kShiftJis = 932;

// Text is converted in chunks of this many bytes at most, through UTF-16
// on the stack: nothing is allocated while writing.
constexpr std::size_t kChunk = 256;

std::size_t char_length(std::string_view text, std::size_t pos) {
  bool lead = is_lead_byte(static_cast<unsigned char>(text[pos]));
  return lead && pos + 1 < text.size() ? 2 : 1;
}

// One UTF-16 unit per character of code page 932, or 0 when the code page
// does not define it.
int to_utf16(const char* bytes, std::size_t size, wchar_t* wide) {
  return MultiByteToWideChar(kShiftJis, MB_ERR_INVALID_CHARS, bytes, static_cast<int>(size), wide,
                             static_cast<int>(kChunk));
}

std::size_t to_utf8(const wchar_t* wide, int count, char* dst, std::size_t room) {
  int n =
      WideCharToMultiByte(CP_UTF8, 0, wide, count, dst,
                          static_cast<int>(std::min<std::size_t>(room, 1 << 30)), nullptr, nullptr);
  return n > 0 ? static_cast<std::size_t>(n) : 0;
}

}  // namespace

// The system's converter needs no state; the handle only tells that the
// system has the code page.
Cp932Decoder::Cp932Decoder() : handle_(IsValidCodePage(kShiftJis) ? this : nullptr) {}

Cp932Decoder::~Cp932Decoder() = default;

bool Cp932Decoder::available() const { return handle_ != nullptr; }

Cp932Decoder::Step Cp932Decoder::convert(std::string_view text, char* dst, std::size_t room) {
  Step step{0, 0, false};
  if (handle_ == nullptr) {
    step.unmapped = !text.empty();
    return step;
  }
  wchar_t wide[kChunk];
  while (step.read < text.size()) {
    // Each character gives one UTF-16 unit and at most three bytes of
    // UTF-8, so a chunk of a third of the room left always fits.
    std::size_t limit = std::min(kChunk, (room - step.written) / 3);
    std::size_t end = step.read;
    while (end < text.size()) {
      std::size_t length = char_length(text, end);
      if (end + length - step.read > limit) break;
      end += length;
    }
    if (end == step.read) break;  // the room is full
    int count = to_utf16(text.data() + step.read, end - step.read, wide);
    if (count > 0) {
      step.written += to_utf8(wide, count, dst + step.written, room - step.written);
      step.read = end;
      continue;
    }
    // A character in this chunk is not in the code page: take the ones
    // before it one at a time and stop there.
    while (step.read < end) {
      std::size_t length = char_length(text, step.read);
      count = to_utf16(text.data() + step.read, length, wide);
      if (count <= 0) {
        step.unmapped = true;
        return step;
      }
      step.written += to_utf8(wide, count, dst + step.written, room - step.written);
      step.read += length;
    }
  }
  return step;
}

}  // namespace qm
