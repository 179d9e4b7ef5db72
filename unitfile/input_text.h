// The text of a unit file as the tokenizer reads it: code page 932. A
// file that an editor saved as UTF-8 is converted first, with the
// system's table (the one the output side uses); every other file is read
// byte for byte as it stands.
//
// Which files are UTF-8 (InputEncoding::kAuto): a file that begins with
// the UTF-8 byte-order mark, and a file that is well-formed UTF-8
// throughout, holds a character beyond ASCII, and whose UTF-8 reading is
// plausible text for a unit (utf8_reading_is_plausible): one that came
// from a Shift-JIS unit through an editor holds only characters that code
// page 932 has. A file that is also plausible Shift-JIS (every byte beyond
// ASCII a half-width kana or a pair that code page 932 defines) is read as
// Shift-JIS, the game's own, unless its UTF-8 reading is clearly Japanese
// text. So a short half-width name (ﾚｲ, ﾐｶ) or one that begins with a rare
// kanji (篁), whose bytes happen to be well-formed UTF-8, stays what it is;
// a file of ASCII only reads the same either way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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
  // Where each of them stands in the text as read, in order.
  std::vector<std::uint64_t> replaced_at;
  // The members (member_name: "pilot_name", "slots[2].name") whose field
  // holds one of them, in file order: load_unit fills it. A write that
  // took the mark for the member's own would lose what the file holds.
  std::vector<std::string> replaced_members;
  // Read as Shift-JIS, though the bytes are well-formed UTF-8 too (of
  // text that is not clearly Japanese): --input-encoding=utf-8 reads it so.
  bool also_utf8 = false;
  // Taken for UTF-8 as it is well-formed throughout: what was replaced are
  // characters the code page lacks, no stray bytes.
  bool well_formed = false;
};

// What a UTF-8 reading of a whole file is made of, for the choice above.
struct Utf8Text {
  long long japanese = 0;  // kana, kanji, full-width forms and CJK marks
  long long lacking = 0;   // characters that code page 932 lacks
};

// Plausible text for a unit: no character that code page 932 lacks, or
// a few of them (an emoji an editor let in) among clearly Japanese text,
// at most one for every two Japanese characters.
bool utf8_reading_is_plausible(const Utf8Text& text);
// Clearly Japanese: at least four kana, kanji or full-width characters.
bool utf8_reading_is_clearly_japanese(const Utf8Text& text);
// Whether the bytes read as Shift-JIS give only characters that code page
// 932 defines: ASCII, half-width kana, and lead bytes each with a trail
// byte that makes a defined character.
bool plausible_shift_jis(std::string_view bytes);

// 〓 (U+3013 GETA MARK, 0x81AC in code page 932): the mark that Japanese
// text has long put where a character is missing. Nearly every character
// that code page 932 lacks is full-width (a rare kanji, an emoji), and so
// is the mark, so a name keeps its width in the report's columns; it is
// no digit, comma or quote, so it cannot change what a field means; and
// unlike "?" it is rare in a unit's own text.
inline constexpr std::string_view kReplacementMark = "\x81\xAC";
inline constexpr std::string_view kReplacementMarkUtf8 = "〓";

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
  std::string ready_;            // bytes to give before anything else
  std::size_t given_ = 0;        // of ready_
  std::uint64_t delivered_ = 0;  // by read(), from ready_
  std::string held_;             // from the first byte beyond ASCII: maybe UTF-8
  std::size_t valid_ = 0;        // of held_, known to be well-formed UTF-8
  bool source_ended_ = false;
  bool out_of_memory_ = false;
  int source_error_ = 0;  // of the read that ended the source, if one failed
};

// The same for bytes in memory: a view of them, or of `storage` when they
// are converted.
std::string_view unit_text(std::string_view bytes, InputEncoding encoding, std::string& storage,
                           InputReading& reading);

}  // namespace qm
