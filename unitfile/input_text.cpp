#include "unitfile/input_text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

#include "platform/cp932_bytes.h"
#include "platform/cp932_table_decoder.h"
#include "platform/utf8_scan.h"
#include "sjis/cp932_text.h"

namespace qm {
namespace {

constexpr std::size_t kChunk = 64 * 1024;

std::size_t first_beyond_ascii(std::string_view bytes) {
  std::size_t i = 0;
  // Eight bytes at a time: a unit file is mostly ASCII, and a big one
  // nearly all of it.
  for (std::uint64_t word; i + 8 <= bytes.size(); i += 8) {
    std::memcpy(&word, bytes.data() + i, 8);
    if (word & 0x8080808080808080u) break;
  }
  for (; i < bytes.size(); ++i) {
    if (static_cast<unsigned char>(bytes[i]) >= 0x80) return i;
  }
  return bytes.size();
}

// The replacements of a converted text that stands at `offset` of the
// text as read.
void take_replacements(const Cp932Text& text, std::uint64_t offset, InputReading& reading) {
  reading.replaced += text.replaced;
  for (std::size_t at : text.replaced_at) reading.replaced_at.push_back(offset + at);
}

// UTF-8 (less its byte-order mark) as code page 932, to stand at `offset`
// of the text as read; as it stands where the system cannot convert.
std::string converted(std::string_view utf8, std::uint64_t offset, InputReading& reading) {
  reading.utf8 = true;
  std::optional<Cp932Text> text = utf8_to_cp932(utf8, kReplacementMark);
  if (!text) {
    reading.unconverted = true;
    return std::string(utf8);
  }
  take_replacements(*text, offset, reading);
  return std::move(text->text);
}

// The code point of the well-formed UTF-8 character of `length` bytes at
// text[pos].
char32_t code_point_at(std::string_view text, std::size_t pos, std::size_t length) {
  auto byte = [&](std::size_t i) {
    return static_cast<char32_t>(static_cast<unsigned char>(text[pos + i]));
  };
  switch (length) {
    case 1: return byte(0);
    case 2: return (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
    case 3: return (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
    default:
      return (byte(0) & 0x07) << 18 | (byte(1) & 0x3F) << 12 | (byte(2) & 0x3F) << 6 |
             (byte(3) & 0x3F);
  }
}

// Kana, kanji, full-width forms and the marks of Japanese text.
bool is_japanese(char32_t c) {
  return (c >= 0x3000 && c <= 0x30FF) || (c >= 0x4E00 && c <= 0x9FFF) ||
         (c >= 0xFF01 && c <= 0xFF9F);
}

long long japanese_characters(std::string_view utf8) {
  long long count = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    std::size_t length = utf8_char_length(utf8, i);
    if (length == 0) length = 1;
    if (length == 3 && is_japanese(code_point_at(utf8, i, length))) ++count;
    i += length;
  }
  return count;
}

// Bytes from the first beyond ASCII to the end of a file, well-formed
// UTF-8, read by the choice of the header: converted, or as they stand;
// to stand at `offset` of the text as read.
std::string read_well_formed(std::string_view utf8, std::uint64_t offset, InputReading& reading) {
  std::optional<Cp932Text> text = utf8_to_cp932(utf8, kReplacementMark);
  const bool shift_jis = plausible_shift_jis(utf8);
  if (!text) {
    // Without a converter nothing can be judged but the Shift-JIS reading.
    if (!shift_jis) reading.utf8 = reading.unconverted = true;
    return std::string(utf8);
  }
  const Utf8Text seen{japanese_characters(utf8), text->replaced};
  if (!utf8_reading_is_plausible(seen) || (shift_jis && !utf8_reading_is_clearly_japanese(seen))) {
    reading.also_utf8 = utf8_reading_is_plausible(seen);
    return std::string(utf8);
  }
  reading.utf8 = reading.well_formed = true;
  take_replacements(*text, offset, reading);
  return std::move(text->text);
}

}  // namespace

bool utf8_reading_is_clearly_japanese(const Utf8Text& text) { return text.japanese >= 4; }

bool utf8_reading_is_plausible(const Utf8Text& text) {
  return text.lacking == 0 ||
         (utf8_reading_is_clearly_japanese(text) && text.lacking * 2 <= text.japanese);
}

bool plausible_shift_jis(std::string_view bytes) {
  char utf8[16];
  for (std::size_t i = 0; i < bytes.size();) {
    auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80 || (b >= 0xA1 && b <= 0xDF)) {
      ++i;
      continue;
    }
    if (!is_lead_byte(b) || i + 1 == bytes.size()) return false;
    Cp932Decoder::Step step = convert_cp932_by_table(bytes.substr(i, 2), utf8, sizeof utf8);
    if (step.unmapped || step.read != 2) return false;
    i += 2;
  }
  return true;
}

UnitTextFile::UnitTextFile(std::unique_ptr<ByteFile> source, InputEncoding encoding)
    : source_(std::move(source)), encoding_(encoding) {}

bool UnitTextFile::read_more(std::string& to) {
  if (source_ended_) return false;
  // Room for what the source says it has left (and a byte, to see it
  // end), at most a chunk: the string's growth fills its room with zeros,
  // and a whole chunk of them for every file of a few KiB would cost
  // more than the rest of reading it.
  const std::uint64_t left = source_->size_left();
  const std::size_t room = left > 0 && left < kChunk ? static_cast<std::size_t>(left) + 1 : kChunk;
  std::size_t used = to.size();
  to.resize(used + room);
  ReadResult got = source_->read(to.data() + used, room);
  to.resize(used + got.size);
  if (got.size == 0) {
    source_ended_ = true;
    source_error_ = got.error;
  }
  return got.size > 0;
}

void UnitTextFile::take_all_as_utf8(std::string bytes) {
  while (read_more(bytes)) {
  }
  std::string_view text = bytes;
  if (text.starts_with(kUtf8ByteOrderMark)) {
    reading_.byte_order_mark = true;
    text.remove_prefix(kUtf8ByteOrderMark.size());
  }
  ready_ += converted(text, delivered_ + ready_.size(), reading_);
  state_ = State::kEnded;
}

// The first bytes decide whether there is anything to look at.
void UnitTextFile::start() {
  std::string first;
  while (first.size() < kUtf8ByteOrderMark.size() && read_more(first)) {
  }
  if (encoding_ == InputEncoding::kShiftJis) {
    ready_ = std::move(first);
    state_ = State::kThrough;
  } else if (encoding_ == InputEncoding::kUtf8 ||
             std::string_view(first).starts_with(kUtf8ByteOrderMark)) {
    take_all_as_utf8(std::move(first));
  } else {
    held_ = std::move(first);
    state_ = State::kScanning;
    scan();
  }
}

// Whether `size` bytes held from the first beyond ASCII, the first `valid`
// of them well-formed UTF-8, prove to be no UTF-8. A character cut off at
// the end of what is held may go on.
bool UnitTextFile::proves_not_utf8(std::size_t size, std::size_t valid) const {
  bool may_go_on = !source_ended_ && size - valid < 4;
  return valid < size && !may_go_on;
}

// ASCII reads the same either way and is given at once; from the first
// byte beyond it the bytes are held until they prove to be Shift-JIS (a
// byte that is no well-formed UTF-8) or the file ends (UTF-8).
void UnitTextFile::scan() {
  for (;;) {
    if (valid_ == 0) {
      std::size_t ascii = first_beyond_ascii(held_);
      if (ascii == held_.size() && ready_.empty()) {
        ready_.swap(held_);  // all ASCII: given without a copy
      } else if (ready_.empty() &&
                 proves_not_utf8(held_.size() - ascii,
                                 utf8_valid_prefix(std::string_view(held_).substr(ascii)))) {
        ready_.swap(held_);  // Shift-JIS, or anything else: as it stands, without a copy
        state_ = State::kThrough;
        return;
      } else {
        ready_.append(held_, 0, ascii);
        held_.erase(0, ascii);
      }
    }
    if (!held_.empty()) {
      std::size_t valid = valid_ + utf8_valid_prefix(std::string_view(held_).substr(valid_));
      if (proves_not_utf8(held_.size(), valid)) {
        ready_ += held_;  // Shift-JIS, or anything else: as it stands
        held_.clear();
        state_ = State::kThrough;
        return;
      }
      valid_ = valid;
      if (source_ended_) {
        ready_ += read_well_formed(held_, delivered_ + ready_.size(), reading_);
        held_.clear();
        state_ = State::kEnded;
        return;
      }
    } else if (source_ended_) {
      state_ = State::kEnded;
      return;
    }
    if (!ready_.empty()) return;
    read_more(held_);
  }
}

ReadResult UnitTextFile::read(char* buffer, std::size_t size) {
  try {
    for (;;) {
      if (given_ < ready_.size()) {
        std::size_t n = std::min(size, ready_.size() - given_);
        std::memcpy(buffer, ready_.data() + given_, n);
        given_ += n;
        delivered_ += n;
        return ReadResult{n, 0};
      }
      ready_.clear();
      given_ = 0;
      // A failed read: what was held back cannot be judged whole, and the
      // file fails where the reader meets the failure.
      if (source_error_ != 0) return ReadResult{0, source_error_};
      switch (state_) {
        case State::kStart: start(); break;
        case State::kScanning: scan(); break;
        case State::kThrough: return source_ended_ ? ReadResult{} : source_->read(buffer, size);
        case State::kEnded: return ReadResult{};
      }
    }
  } catch (const std::bad_alloc&) {
    out_of_memory_ = true;
    state_ = State::kEnded;
    ready_.clear();
    given_ = 0;
    held_.clear();
    return ReadResult{};
  }
}

std::uint64_t UnitTextFile::size_left() const {
  std::uint64_t held = (ready_.size() - given_) + held_.size();
  return state_ == State::kEnded ? held : held + source_->size_left();
}

std::string_view unit_text(std::string_view bytes, InputEncoding encoding, std::string& storage,
                           InputReading& reading) {
  if (encoding == InputEncoding::kShiftJis) return bytes;
  const bool mark = bytes.starts_with(kUtf8ByteOrderMark);
  if (encoding == InputEncoding::kAuto && !mark) {
    const std::size_t ascii = first_beyond_ascii(bytes);
    std::string_view rest = bytes.substr(ascii);
    if (rest.empty() || utf8_valid_prefix(rest) < rest.size()) return bytes;
    InputReading seen;
    std::string text = read_well_formed(rest, ascii, seen);
    if (!seen.utf8) {
      reading.also_utf8 = seen.also_utf8;
      return bytes;
    }
    storage = std::string(bytes.substr(0, ascii)) + text;
    reading = seen;
    return storage;
  }
  if (mark) {
    reading.byte_order_mark = true;
    bytes.remove_prefix(kUtf8ByteOrderMark.size());
  }
  storage = converted(bytes, 0, reading);
  return storage;
}

}  // namespace qm
