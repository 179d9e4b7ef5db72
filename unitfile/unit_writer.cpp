/*
 * Turns a unit record into the text of a data file and tells whether that text gives the record
 * back. The record is walked by for_each_unit_field in file order, so the checks, the output and
 * the comparisons agree on which field comes when. Saving runs in two steps: the texts are
 * examined first, and only a record without a refusal reaches the field writer, so a refused one
 * leaves the sink untouched. Afterwards a written file can be checked either against a loaded
 * record or straight from a reader, field by field.
 */
#include "unitfile/unit_writer.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/cp932_bytes.h"
#include "platform/dos_text_sink.h"
#include "sjis/messages.h"
#include "unitfile/field_scanner.h"
#include "unitfile/field_writer.h"
#include "unitfile/unit_layout.h"

namespace qm {
namespace {

// An empty result means the text can be written. NUL and 0x1A are looked for here because the
// quote rule called last does not look at them.
std::string_view why_unwritable(std::string_view text) {
  if (text.find('\0') != std::string_view::npos) {
    return N_("holds a NUL byte, which would end the field there");
  }
  if (text.find('\x1A') != std::string_view::npos) {
    return N_("holds the byte 0x1A, which would end the file there");
  }
  return why_text_does_not_read_back(text);
}

constexpr std::string_view kReplaced =
    N_("holds a character that code page 932 lacks or a byte that is no UTF-8, which the file "
       "cannot hold: it would be written as U+3013 GETA MARK");

// Every text of the record that the file cannot hold, and every member
// named in `replaced`, in file order.
std::vector<UnwritableText> unwritable_texts(const UnitRecord& unit,
                                             const std::vector<std::string>& replaced) {
  std::vector<UnwritableText> found;
  for_each_unit_field(unit, [&](const FieldInfo& info, const auto& member) {
    // Names are built only when there is something to compare them with. A member that is listed
    // here and also breaks a rule below gets two entries, this one first.
    if (!replaced.empty()) {
      std::string name = member_name(info);
      if (std::find(replaced.begin(), replaced.end(), name) != replaced.end()) {
        found.push_back({std::move(name), info.line, info.position, std::string(kReplaced)});
      }
    }
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(member)>, Text>) {
      // Leaves this field only; the walk goes on. An absent text is written as an empty one, which
      // breaks no rule.
      if (!member) return;
      std::string_view problem = why_unwritable(*member);
      if (problem.empty()) return;
      found.push_back({member_name(info), info.line, info.position, std::string(problem)});
    }
  });
  return found;
}

std::string refusal_message(const std::vector<UnwritableText>& texts) {
  std::string message;
  for (const UnwritableText& t : texts) {
    if (!message.empty()) message += "; ";
    message += refusal_text(t);
  }
  return message + tr(": the unit is not written");
}

}  // namespace

// The problem is stored in English and translated only here, as the message is put together.
std::string refusal_text(const UnwritableText& text) {
  return text.member + " (" + std::to_string(text.line) + ":" + std::to_string(text.field) + ") " +
         tr(text.problem);
}

std::optional<SaveError> save_refusal(const UnitRecord& unit,
                                      const std::vector<std::string>& replaced) {
  std::vector<UnwritableText> texts = unwritable_texts(unit, replaced);
  if (texts.empty()) return std::nullopt;
  // Must come before the next line, which moves the texts away.
  std::string message = refusal_message(texts);
  return SaveError{std::move(texts), std::move(message)};
}

std::optional<SaveError> save_unit(const UnitRecord& unit, Sink& out) {
  if (std::optional<SaveError> refused = save_refusal(unit)) return refused;
  save_allowed_unit(unit, out);
  return std::nullopt;
}

// Expects a record for which save_refusal returned nothing; no text is checked here.
void save_allowed_unit(const UnitRecord& unit, Sink& out) {
  FieldWriter writer(out);
  int line = 1;
  for_each_unit_field(unit, [&](const FieldInfo& field, const auto& member) {
    // Ends lines until the field's own line is reached, so a line number without fields would come
    // out as an empty line. This relies on line numbers that do not decrease during the walk.
    for (; line < field.line; ++line) writer.end_line();
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(member)>, DroppedField>) {
      writer.write(std::int16_t{0});
    } else {
      writer.write(member);
    }
  });
  for (; line <= kUnitLines; ++line) writer.end_line();
}

// Follows the text as the reader would, starting just after the opening quote. In `a"b,c"d` the
// first quote leads outside, so the comma there is refused; in `a"b` the closing quote leads back
// inside, which is the odd count.
std::string_view why_text_does_not_read_back(std::string_view text) {
  bool inside = true;
  bool after_lead = false;
  for (char c : text) {
    auto b = static_cast<unsigned char>(c);
    if (after_lead) {
      after_lead = false;  // the reader never looks at a second byte
    } else if (is_lead_byte(b)) {
      after_lead = true;
    } else if (c == '"') {
      inside = !inside;
    } else if ((c == ',' || c == '\n') && !inside) {
      return N_(
          "holds a comma or a line end after an odd number of double quotes, which would end "
          "the field there and shift every later field");
    }
  }
  // A pending lead byte takes the closing quote, so the state stays as it was. That is harmless
  // when an earlier quote already led outside, as in a, a quote, then 0x82; so the state is tested
  // before the lead byte is blamed.
  if (!after_lead) inside = !inside;  // the closing quote
  if (!inside) return {};
  if (after_lead) {
    return N_(
        "ends in a lead byte without its second byte, which would take the closing quote and "
        "shift every later field");
  }
  return N_("holds an odd number of double quotes, which would shift every later field");
}

std::optional<SaveError> unit_file_bytes(const UnitRecord& unit, std::string& bytes,
                                         const std::vector<std::string>& replaced) {
  // On refusal `bytes` keeps what it held.
  if (std::optional<SaveError> refused = save_refusal(unit, replaced)) return refused;
  StringSink file;
  DosTextSink dos(file);
  save_allowed_unit(unit, dos);
  bytes = std::move(file.text);
  return std::nullopt;
}

UnitRecord as_written(UnitRecord unit) {
  for_each_unit_field(unit, [](const FieldInfo&, auto& member) {
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(member)>, Text>) {
      if (!member) member.emplace();
    }
  });
  return unit;
}

namespace {

// A field's value as the file holds it, a text as a view of the record's
// own bytes: comparing two records copies none of their texts, which may
// be as large as the file.
using HeldValue = std::variant<std::int64_t, std::optional<std::string_view>>;

// The values of the file's fields in file order; with absent_as_empty an
// absent text is the empty text, as the writer writes it.
std::vector<HeldValue> held_values(const UnitRecord& unit, bool absent_as_empty) {
  // The views point into `unit`, which must outlive the result. Each field adds one value, even
  // the dropped one, so that index i matches entry i of unit_fields().
  std::vector<HeldValue> values;
  values.reserve(kUnitFields);
  for_each_unit_field(unit, [&](const FieldInfo&, const auto& member) {
    using T = std::remove_cvref_t<decltype(member)>;
    if constexpr (std::is_same_v<T, Text>) {
      if (member || absent_as_empty) {
        values.emplace_back(std::optional<std::string_view>(text_or_empty(member)));
      } else {
        values.emplace_back(std::optional<std::string_view>());
      }
    } else if constexpr (std::is_same_v<T, DroppedField>) {
      values.emplace_back(std::int64_t{0});
    } else {
      values.emplace_back(static_cast<std::int64_t>(member));
    }
  });
  return values;
}

}  // namespace

std::vector<std::string> members_that_differ(const UnitRecord& unit, const UnitRecord& loaded) {
  // Only the first record has its absent texts made empty. A text absent in `unit` therefore
  // matches "" in `loaded`, while one that loaded as absent is named.
  const std::vector<HeldValue> before = held_values(unit, true);
  const std::vector<HeldValue> after = held_values(loaded, false);
  const std::vector<FieldInfo> fields = unit_fields();
  std::vector<std::string> names;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (before[i] != after[i]) names.push_back(member_name(fields[i]));
  }
  return names;
}

namespace {

// The number a field's text reads as (read_number), taken a piece at a
// time: blanks and tabs, one sign, then the digits up to any other byte.
class NumberOfPieces {
 public:
  // The stage outlives the call, so "-1" followed by "2" gives -12. Blanks are skipped only before
  // the sign: "- 5" and "+-5" both give 0.
  void take(std::string_view piece) {
    for (char c : piece) {
      if (stage_ == Stage::kDone) return;
      if (stage_ == Stage::kLead) {
        if (c == ' ' || c == '\t') continue;
        stage_ = Stage::kDigits;
        if (c == '+' || c == '-') {
          negative_ = c == '-';
          continue;
        }
      }
      // A byte below '0' wraps to a huge value, so one comparison rejects both sides of the digit
      // range.
      const auto digit = static_cast<std::uint32_t>(static_cast<unsigned char>(c) - '0');
      if (digit > 9) {
        stage_ = Stage::kDone;
        return;
      }
      // Unsigned, so a long number wraps: 4294967297 gives 1.
      magnitude_ = magnitude_ * 10u + digit;
    }
  }
  std::int32_t value() const {
    return static_cast<std::int32_t>(negative_ ? 0u - magnitude_ : magnitude_);
  }

 private:
  enum class Stage { kLead, kDigits, kDone };
  Stage stage_ = Stage::kLead;
  bool negative_ = false;
  std::uint32_t magnitude_ = 0;
};

// Whether a field's text, taken a piece at a time, gives a string member
// `expected`. The member is what follows the first double quote up to the
// last byte that is no blank, that byte left out; so after the quote the
// text must be `expected`, then one byte that is no blank, then blanks
// alone.
class TextOfPieces {
 public:
  // Holds a view that shrinks as bytes match; the text behind it must stay alive meanwhile.
  explicit TextOfPieces(std::string_view expected) : expected_(expected) {}

  void take(std::string_view piece) {
    while (!piece.empty() && stage_ != Stage::kDiffers) {
      switch (stage_) {
        case Stage::kBeforeQuote: {
          const std::size_t quote = piece.find('"');
          if (quote == std::string_view::npos) return;
          piece.remove_prefix(quote + 1);
          stage_ = Stage::kText;
          break;
        }
        case Stage::kText: {
          const std::size_t n = std::min(piece.size(), expected_.size());
          if (piece.substr(0, n) != expected_.substr(0, n)) {
            stage_ = Stage::kDiffers;
            return;
          }
          piece.remove_prefix(n);
          expected_.remove_prefix(n);
          // An empty expectation gets here with nothing consumed, and the same piece goes on to
          // the next stage.
          if (expected_.empty()) stage_ = Stage::kLast;
          break;
        }
        case Stage::kLast:
          // A space here means the text's last non-blank byte lies elsewhere, so the member would
          // be longer or shorter than expected.
          stage_ = piece.front() == ' ' ? Stage::kDiffers : Stage::kBlanks;
          piece.remove_prefix(1);
          break;
        case Stage::kBlanks:
          if (piece.find_first_not_of(' ') != std::string_view::npos) stage_ = Stage::kDiffers;
          return;
        case Stage::kDiffers: return;
      }
    }
  }
  // Stopping at kLast is a mismatch: in `"a,b` without a closing quote the b itself is the byte
  // left out, giving "a,".
  bool gives_expected() const { return stage_ == Stage::kBlanks; }

 private:
  enum class Stage { kBeforeQuote, kText, kLast, kBlanks, kDiffers };
  std::string_view expected_;
  Stage stage_ = Stage::kBeforeQuote;
};

}  // namespace

// The reader must stand at the start of the file. A field that yields no piece counts as 0 for a
// number and as a mismatch for a text.
std::vector<std::string> members_that_read_back_otherwise(const UnitRecord& unit,
                                                          DosTextReader& in) {
  std::vector<std::string> names;
  for_each_unit_field(unit, [&](const FieldInfo& info, const auto& member) {
    using T = std::remove_cvref_t<decltype(member)>;
    bool same = true;
    if constexpr (std::is_same_v<T, Text>) {
      TextOfPieces text(text_or_empty(member));
      scan_field_pieces(in, [&](std::string_view piece) { text.take(piece); });
      same = text.gives_expected();
    } else if constexpr (std::is_same_v<T, DroppedField>) {
      // The field is still read, or the later members would be compared with the wrong fields.
      scan_field_pieces(in, [](std::string_view) {});
    } else {
      NumberOfPieces number;
      scan_field_pieces(in, [&](std::string_view piece) { number.take(piece); });
      // Cut to the member's width before comparing: 70000 in a 16-bit field matches 4464.
      same = static_cast<T>(number.value()) == member;
    }
    if (!same) names.push_back(member_name(info));
  });
  return names;
}

}  // namespace qm
