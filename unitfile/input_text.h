// The text of a unit file as the tokenizer reads it: code page 932. A
// file that an editor saved as UTF-8 is converted first, with the
// system's table (the one the output side uses); every other file is read
// byte for byte as it stands.
//
// Which files are UTF-8 (InputEncoding::kAuto): a file that begins with
// the UTF-8 byte-order mark, and a file that is well-formed UTF-8
// throughout and holds at least one character beyond ASCII. Shift-JIS
// text is almost never well-formed UTF-8: a kanji's or a kana's two bytes
// are a lead byte 0x81-0x9F or 0xE0-0xEF and a trail byte, and for UTF-8
// the lead 0x81-0x9F is a stray continuation byte while 0xE0-0xEF needs
// two continuation bytes (0x80-0xBF) after it; a half-width kana
// (0xA1-0xDF) alone is a stray continuation byte or a lead whose
// follower must be 0x80-0xBF. A file of ASCII only reads the same either
// way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/byte_file.h"

namespace qm {

enum class InputEncoding { kAuto, kShiftJis, kUtf8 };

// How a file's bytes were read.
struct InputReading {
  bool utf8 = false;             // read as UTF-8 and converted to code page 932
  bool byte_order_mark = false;  // began with a UTF-8 byte-order mark, which was dropped
  bool unconverted = false;      // UTF-8, but the system has no converter: read as it stands
  // Characters that code page 932 lacks, and bytes that are no
  // well-formed UTF-8, each read as kReplacementMark.
  long long replaced = 0;
};

// 〓 (U+3013 GETA MARK, 0x81AC in code page 932): the mark that Japanese
// text has long put where a character is missing. Nearly every character
// that code page 932 lacks is full-width (a rare kanji, an emoji), and so
// is the mark, so a name keeps its width in the report's columns; it is
// no digit, comma or quote, so it cannot change what a field means; and
// unlike "?" it is rare in a unit's own text.
inline constexpr std::string_view kReplacementMark = "\x81\xAC";

// Reads another file as code page 932. Shift-JIS and ASCII stream
// through; only from the first byte beyond ASCII on, and only while the
// bytes could still be UTF-8, is anything held back, so a Shift-JIS file
// costs a few bytes of memory and a UTF-8 file its converted copy.
class UnitTextFile : public ByteFile {
 public:
  UnitTextFile(std::unique_ptr<ByteFile> source, InputEncoding encoding);

  // A read of the source that fails ends what this gives with that
  // failure, once what is ready has been given.
  ReadResult read(char* buffer, std::size_t size) override;
  // What is held here and what the source has left; a UTF-8 file may
  // come out a little shorter, which is all right for a guide.
  std::uint64_t size_left() const override;

  // How the file was read; complete once read() has given 0, or has
  // given anything beyond ASCII.
  const InputReading& reading() const { return reading_; }
  // Memory ran out for what it holds back: the input ended there, short,
  // and the caller gives up on the file. read() itself never throws, so
  // that a reader above it takes no such failure for its own.
  bool out_of_memory() const { return out_of_memory_; }

 private:
  enum class State { kStart, kScanning, kThrough, kEnded };

  bool read_more(std::string& to);
  void start();
  void scan();
  bool proves_not_utf8(std::size_t size, std::size_t valid) const;
  void take_all_as_utf8(std::string bytes);

  std::unique_ptr<ByteFile> source_;
  InputEncoding encoding_;
  InputReading reading_;
  State state_ = State::kStart;
  std::string ready_;      // bytes to give before anything else
  std::size_t given_ = 0;  // of ready_
  std::string held_;       // from the first byte beyond ASCII: maybe UTF-8
  std::size_t valid_ = 0;  // of held_, known to be well-formed UTF-8
  bool source_ended_ = false;
  bool out_of_memory_ = false;
  int source_error_ = 0;  // of the read that ended the source, if one failed
};

// The same for bytes in memory: a view of them, or of `storage` when they
// are converted.
std::string_view unit_text(std::string_view bytes, InputEncoding encoding, std::string& storage,
                           InputReading& reading);

}  // namespace qm
