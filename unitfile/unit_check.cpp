#include "unitfile/unit_check.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <new>
#include <optional>
#include <tuple>
#include <utility>

#include "platform/byte_file.h"
#include "sjis/chars.h"
#include "sjis/format.h"
#include "sjis/messages.h"
#include "unitfile/field_trace.h"
#include "unitfile/number.h"
#include "unitfile/unit_layout.h"

namespace qm {
namespace {

// The layout by line: where each line's fields begin among the 367.
class LayoutLines {
 public:
  LayoutLines() : fields_(unit_fields()), starts_(kUnitLines + 2, kUnitFields) {
    for (int i = kUnitFields - 1; i >= 0; --i) starts_[fields_[i].line] = i;
  }

  const FieldInfo& field(int index) const { return fields_[index]; }
  // Lines past the last begin where the fields end.
  int start(int line) const {
    return line >= 1 && line <= kUnitLines ? starts_[line] : kUnitFields;
  }
  int count(int line) const {
    return line >= 1 && line <= kUnitLines ? starts_[line + 1] - starts_[line] : 0;
  }
  // The field at this place, or null beyond its line or the layout.
  const FieldInfo* at(int line, int position) const {
    if (position < 1 || position > count(line)) return nullptr;
    return &fields_[start(line) + position - 1];
  }

 private:
  std::vector<FieldInfo> fields_;
  std::vector<int> starts_;  // by line, 1 to 68
};

// A member with its place: "pilot_name (5:1)".
std::string member_at(const FieldInfo& f) {
  return format("%s (%d:%d)", member_name(f).c_str(), f.line, f.position);
}

// Sums of counts, kept within an int like the counts.
void add_to(int& total, int n) {
  total = static_cast<int>(std::min<long long>(static_cast<long long>(total) + n, INT_MAX));
}

// "line 5" for one line, "lines 5 to 9" for more.
std::string lines_text(int first, int last) {
  return first == last ? format(tr("line %d").c_str(), first)
                       : format(tr("lines %d to %d").c_str(), first, last);
}

bool is_blank_only(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

// The first and last bytes that are not blanks, as the string rule of the
// reader sees them.
struct StringShape {
  bool quote_first = false;  // the first non-blank byte is a quote
  bool quote_last = false;   // so is the last, and it is another one
};

StringShape string_shape(std::string_view text) {
  StringShape shape;
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return shape;
  std::size_t last = text.find_last_not_of(' ');
  shape.quote_first = text[first] == '"';
  shape.quote_last = text[last] == '"' && last != text.find('"');
  return shape;
}

// What the viewer makes of a field's text in this member.
std::string viewer_reading(std::string_view text, const FieldInfo& member) {
  std::string name = member_name(member);
  switch (member.letter) {
    case 'l': return format(tr("reads %s as %d").c_str(), name.c_str(), read_number(text));
    case 'd':
      return format(tr("reads %s as %d").c_str(), name.c_str(),
                    static_cast<std::int16_t>(read_number(text)));
    case 's': {
      if (text.find('"') == std::string_view::npos) {
        return format(tr("reads %s as absent").c_str(), name.c_str());
      }
      StringShape shape = string_shape(text);
      if (!shape.quote_last) {
        return format(tr("keeps all but the last of those bytes in %s").c_str(), name.c_str());
      }
      if (!shape.quote_first) {
        return format(tr("drops them and reads %s from the quote on").c_str(), name.c_str());
      }
      return format(tr("reads %s as the text between the quotes").c_str(), name.c_str());
    }
    default: return tr("reads it and drops it");
  }
}

// A number in full-width digits (０ to ９, 0x824F to 0x8258), maybe with a
// full-width sign before them and blanks about them: what an input method
// gives unless it is switched to half-width. The digits and sign as the
// file has them, or nothing.
std::optional<std::string_view> full_width_number(std::string_view text) {
  auto is_blank_at = [&](std::size_t i) {
    return text[i] == ' ' || text.substr(i, 2) == "\x81\x40";  // the full-width space
  };
  std::size_t begin = 0;
  while (begin < text.size() && is_blank_at(begin)) begin += text[begin] == ' ' ? 1 : 2;
  std::size_t end = text.size();
  while (end > begin && text[end - 1] == ' ') --end;
  while (end >= begin + 2 && text.substr(end - 2, 2) == "\x81\x40") end -= 2;
  std::string_view number = text.substr(begin, end - begin);
  std::size_t i = 0;
  if (number.starts_with("\x81\x7B") || number.starts_with("\x81\x7C")) i = 2;  // ＋ －
  if (i == number.size()) return std::nullopt;
  for (; i < number.size(); i += 2) {
    if (i + 1 == number.size() || number[i] != '\x82') return std::nullopt;
    auto trail = static_cast<unsigned char>(number[i + 1]);
    if (trail < 0x4F || trail > 0x58) return std::nullopt;
  }
  return number;
}

class Checker {
 public:
  Checker(DosTextReader& in, OutOfMemory* memory, const InputReading* reading)
      : in_(in), memory_(memory), reading_(reading) {}

  std::vector<Finding> run();

 private:
  // A finding; gives its index, so that a later clause can be added.
  std::size_t add(int line, int field, std::string message, Level level = Level::kError) {
    findings_.push_back(Finding{line, field, std::move(message), level});
    return findings_.size() - 1;
  }

  void start_line();
  void close_line(bool at_end);
  void take_field(const std::string& text);
  bool check_quotes(const std::string& text, int position, const FieldInfo* expected,
                    const FieldInfo& member);
  void check_lead_bytes(int position);
  void check_type(const std::string& text, int position, const FieldInfo& expected,
                  const FieldInfo& member);
  void count_marks(const std::string& text, int position);
  void place_marks();
  void input_ended(bool inside_field);
  void after_last_field();
  void line_end_findings();
  std::string rest_read_empty() const;
  std::string shift_clause(int next_layout_line) const;

  DosTextReader& in_;
  OutOfMemory* memory_;
  // How the text was read; complete by the time a field beyond ASCII is
  // read. Null when the text is read as it stands.
  const InputReading* reading_;
  LayoutLines layout_;
  FieldTrace trace_;
  std::vector<Finding> findings_;
  int read_ = 0;  // fields read: the place of the next among the 367
  FieldTrace::End last_end_ = FieldTrace::End::kInput;  // of the last field read
  bool last_byte_line_feed_ = false;                    // its last byte was one
  int string_line_ends_ = 0;  // line ends inside the quotes of strings so far

  // The line being read: from a line start to the next line end outside
  // quotes.
  int layout_line_ = 1;
  int count_ = 0;        // its fields so far
  int first_index_ = 0;  // the place of its first field among the 367
  int shift_before_ = 0;
  int extra_line_ = 0;            // where its first field beyond the layout's starts
  bool broken_ = false;           // a finding already tells of its later fields
  std::ptrdiff_t explains_ = -1;  // the finding that tells of its shift

  // The fields that hold the replacement mark, and how many each.
  struct MarkedField {
    int line;
    int field;
    int marks;
  };
  std::vector<MarkedField> marks_;
  long long marks_seen_ = 0;

  // Line ends other than CR LF.
  int bare_lfs_ = 0;
  Finding first_bare_lf_;
  int lone_crs_ = 0;
  Finding first_lone_cr_;
  std::string lone_cr_rest_;  // what the file's end leaves empty because of them
};

void Checker::start_line() {
  layout_line_ = trace_.line - string_line_ends_;
  count_ = 0;
  first_index_ = read_;
  shift_before_ = read_ - layout_.start(layout_line_);
  extra_line_ = 0;
  broken_ = false;
  explains_ = -1;
}

// "; X (L:P) and every later member read as 0 or absent".
std::string Checker::rest_read_empty() const {
  int left = kUnitFields - read_;
  if (left <= 0) return std::string();
  return format(left > 1 ? tr("; %s and every later member read as 0 or absent").c_str()
                         : tr("; %s read as 0 or absent").c_str(),
                member_at(layout_.field(read_)).c_str());
}

std::string Checker::shift_clause(int next_layout_line) const {
  int shift = read_ - layout_.start(next_layout_line);
  if (shift == shift_before_ || read_ >= kUnitFields) return std::string();
  if (shift == 0) return tr("; the fields after this line are in place again");
  const int places = std::abs(shift);
  const auto n = static_cast<unsigned long long>(places);
  const std::string clause =
      shift < 0 ? tr_n(
                      "; from the next line on the viewer reads each field into the member %d "
                      "place before its own",
                      "; from the next line on the viewer reads each field into the member %d "
                      "places before its own",
                      n)
                : tr_n(
                      "; from the next line on the viewer reads each field into the member %d "
                      "place after its own",
                      "; from the next line on the viewer reads each field into the member %d "
                      "places after its own",
                      n);
  return format(clause.c_str(), places);
}

// The line has ended, at a line end or (at_end) at the end of the file.
void Checker::close_line(bool at_end) {
  const int expected = layout_.count(layout_line_);
  if (layout_line_ <= kUnitLines && !broken_ && count_ != expected) {
    std::string message = format(tr_n("line %d has %d field where the layout has %d: ",
                                      "line %d has %d fields where the layout has %d: ",
                                      static_cast<unsigned long long>(count_))
                                     .c_str(),
                                 layout_line_, count_, expected);
    if (count_ < expected) {
      message += format(tr("the viewer fills %s from the next field in the file").c_str(),
                        member_at(*layout_.at(layout_line_, count_ + 1)).c_str());
      explains_ =
          static_cast<std::ptrdiff_t>(add(trace_.last_line, count_ + 1, std::move(message)));
    } else {
      message += format(tr("the viewer reads this field as %s").c_str(),
                        member_at(layout_.field(first_index_ + expected)).c_str());
      explains_ = static_cast<std::ptrdiff_t>(add(extra_line_, expected + 1, std::move(message)));
    }
  }
  if (explains_ >= 0) {
    findings_[explains_].message +=
        at_end ? rest_read_empty() : shift_clause(trace_.line - string_line_ends_);
  }
}

// Quotes: a stretch that runs over a line end, or to the end of the file.
// True when the field's text cannot be judged as the layout's type.
bool Checker::check_quotes(const std::string& text, int position, const FieldInfo* expected,
                           const FieldInfo& member) {
  const FieldTrace& t = trace_;
  const bool odd = t.quotes % 2 == 1;
  if (!odd && t.quoted_line_ends == 0) return false;
  const std::string name = member_name(member);
  StringShape shape = string_shape(text);
  if (!odd && t.quotes == 2 && shape.quote_first && shape.quote_last && expected != nullptr &&
      expected->letter == 's') {
    // A string that holds a line end, as a writer would write one.
    add(t.first_line, position,
        format(tr("a line end inside the quotes of a string: the viewer reads %s as one line, "
                  "and %s holds the line end")
                   .c_str(),
               lines_text(t.first_line, t.last_line).c_str(), name.c_str()),
        Level::kWarning);
    add_to(string_line_ends_, t.quoted_line_ends);
    return false;
  }
  std::string message;
  if (odd) {
    message = format(tr("a quote without a partner: the quoted stretch it opens runs to the end "
                        "of the file, so the viewer reads %s as one field, %s")
                         .c_str(),
                     lines_text(t.first_line, t.last_line).c_str(), name.c_str());
  } else {
    std::string close = t.stretch_close_line > 0
                            ? format(tr("line %d").c_str(), t.stretch_close_line)
                            : tr("the end of the file");
    message = format(tr("quotes that do not pair up: the quoted stretch opened on line %d runs "
                        "to %s, so the viewer reads %s as one field, %s")
                         .c_str(),
                     t.stretch_open_line, close.c_str(),
                     lines_text(t.first_line, t.last_line).c_str(), name.c_str());
  }
  explains_ = static_cast<std::ptrdiff_t>(add(t.first_line, position, std::move(message)));
  broken_ = true;
  return true;
}

void Checker::check_lead_bytes(int position) {
  const FieldTrace& t = trace_;
  if (t.bad_leads == 0) return;
  std::string message;
  switch (t.bad_lead_next) {
    case -1: message = tr("a lead byte at the end of the file, without its second byte"); break;
    case ',':
      message =
          tr("a lead byte without its second byte: the viewer takes the comma after it "
             "for the second byte, and the field runs on past it");
      break;
    case '\n':
      message = format(tr("a lead byte without its second byte: the viewer takes the line end "
                          "after it for the second byte, and the field runs on into line %d")
                           .c_str(),
                       t.bad_lead_line + 1);
      break;
    case '"':
      message =
          tr("a lead byte without its second byte: the viewer takes the quote after it "
             "for the second byte, so that quote neither opens nor closes a string");
      break;
    default:
      message = format(tr("a lead byte followed by 0x%02X, which cannot be a second byte: the "
                          "viewer takes the two bytes for one character")
                           .c_str(),
                       t.bad_lead_next);
      break;
  }
  if (t.bad_lead_line != t.first_line) {
    append_format(message, tr(" (on line %d)").c_str(), t.bad_lead_line);
  }
  if (t.bad_leads > 1) {
    const int more = t.bad_leads - 1;
    append_format(message,
                  tr_n(" (%d such byte more in this field)", " (%d such bytes more in this field)",
                       static_cast<unsigned long long>(more))
                      .c_str(),
                  more);
  }
  std::size_t at = add(t.first_line, position, std::move(message));
  if (t.trail_delimiters > 0) {
    explains_ = static_cast<std::ptrdiff_t>(at);
    broken_ = true;
  }
}

void Checker::check_type(const std::string& text, int position, const FieldInfo& expected,
                         const FieldInfo& member) {
  const int line = trace_.first_line;
  auto report = [&](std::string problem, Level level = Level::kError) {
    add(line, position,
        format(tr("%s: the viewer %s").c_str(), problem.c_str(),
               viewer_reading(text, member).c_str()),
        level);
  };
  if (expected.letter == 's') {
    if (text.find('"') == std::string::npos) {
      NumberScan number = scan_number(text);
      if (is_blank_only(text)) {
        // What the game writes for a text it has none of: read as meant.
        report(tr("an empty field where the layout has a string"), Level::kWarning);
      } else if (number.digits > 0 && number.end == text.size()) {
        report(tr("a number where the layout has a string"));
      } else {
        report(tr("a string without quotes"));
      }
      return;
    }
    StringShape shape = string_shape(text);
    if (!shape.quote_last) {
      report(tr("bytes after the closing quote"));
    } else if (!shape.quote_first) {
      report(tr("bytes before the opening quote"));
    }
    return;
  }
  if (expected.letter != 'd' && expected.letter != 'l') return;  // the dropped field
  if (text.find('"') != std::string::npos) {
    report(tr("a string where the layout has a number"));
    return;
  }
  NumberScan number = scan_number(text);
  if (number.digits == 0) {
    if (std::optional<std::string_view> digits = full_width_number(text)) {
      report(format(tr("%s is full-width").c_str(), std::string(*digits).c_str()));
    } else {
      if (is_blank_only(text)) {
        report(tr("an empty field where the layout has a number"), Level::kWarning);
      } else {
        report(tr("not a number"));
      }
    }
    return;
  }
  // Blanks after the digits are passed over as blanks before them are.
  if (text.find_first_not_of(" \t", number.end) != std::string::npos) {
    report(tr("bytes after the number"));
  }
  const bool wide = expected.letter == 'l';
  const std::int64_t low = wide ? INT32_MIN : INT16_MIN;
  const std::int64_t high = wide ? INT32_MAX : INT16_MAX;
  if (number.huge || number.exact < low || number.exact > high) {
    std::string what = number.huge ? format(tr("a number of %zu digits").c_str(), number.digits)
                                   : format("%lld", static_cast<long long>(number.exact));
    report(format(tr("%s is outside the range of a %d-bit member, %lld to %lld").c_str(),
                  what.c_str(), wide ? 32 : 16, static_cast<long long>(low),
                  static_cast<long long>(high)));
  }
}

void Checker::take_field(const std::string& text) {
  const int position = ++count_;
  const FieldInfo& member = layout_.field(read_++);
  last_end_ = trace_.end;
  last_byte_line_feed_ = trace_.last_line < trace_.line;
  const FieldTrace& t = trace_;
  if (position == layout_.count(layout_line_) + 1) extra_line_ = t.first_line;
  const FieldInfo* expected = broken_ ? nullptr : layout_.at(layout_line_, position);

  if (t.bare_lfs > 0 && bare_lfs_ == 0) {
    first_bare_lf_ = Finding{t.first_bare_lf_line, position, {}};
  }
  add_to(bare_lfs_, t.bare_lfs);
  if (t.lone_crs > 0 && lone_crs_ == 0) {
    first_lone_cr_ = Finding{t.first_lone_cr_line, position, {}};
  }
  add_to(lone_crs_, t.lone_crs);

  if (t.nul) {
    add(t.first_line, position, tr("a NUL byte: the viewer ignores the rest of this field"));
  }
  count_marks(text, position);
  check_lead_bytes(position);
  bool judged = !check_quotes(text, position, expected, member) && t.trail_delimiters == 0;
  if (t.lone_crs > 0) {
    // The lone CR finding tells of this field and its line.
    judged = false;
    broken_ = true;
  }
  if (judged && expected != nullptr) check_type(text, position, *expected, member);
}

// A field of a text converted from UTF-8 that holds the mark which
// stands for a character code page 932 lacks: counted, to be told where
// it is once all are counted.
void Checker::count_marks(const std::string& text, int position) {
  if (reading_ == nullptr || reading_->replaced == 0) return;
  int marks = 0;
  std::string_view rest = text;
  for (std::size_t at; (at = find_substring(rest, kReplacementMark)) != std::string_view::npos;) {
    ++marks;
    rest.remove_prefix(at + kReplacementMark.size());
  }
  if (marks == 0) return;
  marks_.push_back(MarkedField{trace_.first_line, position, marks});
  marks_seen_ += marks;
}

// Each field with marks gets its finding: when the fields hold as many
// marks as characters were replaced, each mark is one of them.
void Checker::place_marks() {
  if (reading_ == nullptr || reading_->replaced == 0) return;
  const bool exact = marks_seen_ == reading_->replaced;
  const std::string what = reading_->well_formed
                               ? tr("that code page 932 lacks")
                               : tr("that code page 932 lacks, or bytes that are no UTF-8");
  if (marks_seen_ < reading_->replaced) {
    // Beyond the fields the viewer reads, or where memory ran out.
    const long long left = reading_->replaced - marks_seen_;
    add(0, 0,
        format(tr_n("%lld character %s, each read as U+3013 GETA MARK, where the check does "
                    "not place them",
                    "%lld characters %s, each read as U+3013 GETA MARK, where the check does "
                    "not place them",
                    static_cast<unsigned long long>(left))
                   .c_str(),
               left, what.c_str()));
  }
  for (const MarkedField& m : marks_) {
    const auto n = static_cast<unsigned long long>(m.marks);
    std::string message =
        exact ? format(tr_n("%d character %s: the viewer reads it as U+3013 GETA MARK",
                            "%d characters %s: the viewer reads each as U+3013 GETA MARK", n)
                           .c_str(),
                       m.marks, what.c_str())
              : format(tr_n("%d character of U+3013 GETA MARK: each either the file's own or one "
                            "of the %lld characters %s",
                            "%d characters of U+3013 GETA MARK: each either the file's own or "
                            "one of the %lld characters %s",
                            n)
                           .c_str(),
                       m.marks, reading_->replaced, what.c_str());
    add(m.line, m.field, std::move(message));
  }
}

// The input ended before the 367th field; inside_field when the last
// field read ran up to the end.
void Checker::input_ended(bool inside_field) {
  const int line = trace_.line;
  const int position = inside_field ? count_ : count_ + 1;
  if (in_.ended_at_mark_before_end()) {
    add(line, position,
        tr("a byte 0x1A, the DOS end-of-file mark, before the end of the file: the viewer reads "
           "nothing after it") +
            rest_read_empty());
    return;
  }
  if (read_ == 0) {
    add(1, 1, tr("the file is empty: the viewer reads every member as 0 or absent"));
    return;
  }
  const bool line_ended = last_byte_line_feed_;
  const int lines = line_ended ? line - 1 : line;
  if (lines < kUnitLines + string_line_ends_ && lone_crs_ > 0) {
    // The lines ran together at CRs that end no line: that finding tells.
    lone_cr_rest_ = rest_read_empty();
    return;
  }
  if (lines < kUnitLines + string_line_ends_) {
    std::string message =
        line_ended ? format(tr("the file ends after line %d").c_str(), lines)
                   : format(tr("the file ends inside line %d, without a line end").c_str(), lines);
    append_format(message, tr(", where the layout has %d lines").c_str(), kUnitLines);
    add(line_ended ? line : lines, line_ended ? 1 : position, message + rest_read_empty());
    return;
  }
  if (!line_ended) {
    add(lines, count_,
        tr("no line end at the end of the file: the viewer reads the last line all the same"),
        Level::kWarning);
  }
  close_line(true);
}

// The viewer reads no further than the 367th field.
void Checker::after_last_field() {
  const bool more = in_.get() >= 0 || in_.ended_at_mark_before_end();
  const std::string kMore =
      tr("bytes after the 367th field: the viewer reads no further than that field");
  switch (last_end_) {
    case FieldTrace::End::kLineEnd:
      close_line(false);
      if (more) add(trace_.line, 1, kMore, Level::kWarning);
      break;
    case FieldTrace::End::kComma:
      // The line goes on past the layout: that is the finding, not its count.
      if (more) {
        add(trace_.line, count_ + 1, kMore, Level::kWarning);
      } else {
        add(trace_.line, count_,
            tr("a comma after the 367th field, and no line end: the viewer reads the last line "
               "all the same"),
            Level::kWarning);
      }
      break;
    case FieldTrace::End::kInput:
      close_line(true);
      if (more) {
        add(trace_.line, count_, kMore, Level::kWarning);
      } else if (!last_byte_line_feed_) {
        add(trace_.line, count_,
            tr("no line end at the end of the file: the viewer reads the last line all the "
               "same"),
            Level::kWarning);
      }
      break;
  }
}

void Checker::line_end_findings() {
  const long long line_ends = in_.crlf_count() + bare_lfs_;
  if (bare_lfs_ > 0) {
    add(first_bare_lf_.line, first_bare_lf_.field,
        format(tr("a line feed without a CR before it: the viewer takes it for a line end all "
                  "the same (%d of the %lld line ends read are like it)")
                   .c_str(),
               bare_lfs_, line_ends),
        Level::kWarning);
  }
  if (lone_crs_ > 0) {
    add(first_lone_cr_.line, first_lone_cr_.field,
        format(tr_n("a CR without a line feed after it: the viewer does not take it for a line "
                    "end but keeps it as a byte of the field, and the lines about it run "
                    "together (%d such CR read)",
                    "a CR without a line feed after it: the viewer does not take it for a line "
                    "end but keeps it as a byte of the field, and the lines about it run "
                    "together (%d such CRs read)",
                    static_cast<unsigned long long>(lone_crs_))
                   .c_str(),
               lone_crs_) +
            lone_cr_rest_);
  }
}

std::vector<Finding> Checker::run() {
  start_line();
  while (read_ < kUnitFields) {
    std::optional<std::string> text = read_traced_field(in_, trace_, memory_);
    if (!text) {
      // Told to memory by the reader.
      add(trace_.line, count_ + 1,
          tr("memory ran out while this field was read: the rest of the file is not checked"));
      break;
    }
    if (!trace_.any_byte) {
      input_ended(false);
      break;
    }
    take_field(*text);
    if (trace_.end == FieldTrace::End::kInput) {
      if (read_ < kUnitFields) input_ended(true);
      break;
    }
    if (trace_.end == FieldTrace::End::kLineEnd && read_ < kUnitFields) {
      close_line(false);
      start_line();
    }
  }
  if (read_ == kUnitFields) after_last_field();
  line_end_findings();
  place_marks();
  // By place; findings at one place keep the order they were made in.
  std::vector<std::size_t> order(findings_.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const Finding& x = findings_[a];
    const Finding& y = findings_[b];
    return std::tie(x.line, x.field, a) < std::tie(y.line, y.field, b);
  });
  std::vector<Finding> sorted;
  sorted.reserve(order.size());
  for (std::size_t i : order) sorted.push_back(std::move(findings_[i]));
  findings_ = std::move(sorted);
  return std::move(findings_);
}

}  // namespace

std::vector<Finding> check_unit(DosTextReader& in, OutOfMemory* memory,
                                const InputReading* reading) {
  return Checker(in, memory, reading).run();
}

std::string_view level_name(Level level) { return level == Level::kError ? "error" : "warning"; }

std::vector<Finding> reading_findings(const InputReading& reading, InputEncoding encoding) {
  std::vector<Finding> findings;
  if (reading.also_utf8) {
    findings.push_back({0, 0,
                        tr("well-formed UTF-8 too, but not clearly Japanese text as UTF-8: the "
                           "viewer reads the file as Shift-JIS (--input-encoding=utf-8 reads it "
                           "as UTF-8)"),
                        Level::kWarning});
  }
  if (!reading.utf8) return findings;
  const std::string how = encoding == InputEncoding::kUtf8 ? tr("as --input-encoding=utf-8 asks")
                          : reading.byte_order_mark ? tr("as it begins with a byte-order mark")
                                                    : tr("as it is well-formed UTF-8 throughout");
  if (reading.unconverted) {
    findings.push_back({0, 0,
                        format(tr("UTF-8 (so read %s), but this system has no converter for code "
                                  "page 932: the viewer reads the bytes as they stand")
                                   .c_str(),
                               how.c_str()),
                        Level::kError});
  } else {
    findings.push_back({0, 0,
                        format(tr("UTF-8 where the game's own tools read Shift-JIS: the viewer "
                                  "reads the file as UTF-8, %s, and converts it to code page 932 "
                                  "(qmview --write puts it in the game's format)")
                                   .c_str(),
                               how.c_str()),
                        Level::kWarning});
  }
  if (reading.byte_order_mark) {
    findings.push_back({1, 1,
                        tr("a UTF-8 byte-order mark: the viewer drops it; the game's own tools "
                           "may take it for bytes of the first field"),
                        Level::kWarning});
  }
  return findings;
}

namespace {

std::vector<Finding> joined(std::vector<Finding> first, std::vector<Finding> then) {
  first.insert(first.end(), std::make_move_iterator(then.begin()),
               std::make_move_iterator(then.end()));
  return first;
}

}  // namespace

std::vector<Finding> check_unit_bytes(std::string_view bytes, OutOfMemory* memory,
                                      InputEncoding encoding) {
  std::string converted;
  InputReading reading;
  DosTextReader in(unit_text(bytes, encoding, converted, reading));
  std::vector<Finding> findings = check_unit(in, memory, &reading);
  return joined(reading_findings(reading, encoding), std::move(findings));
}

FileCheck check_unit_file(const std::string& name, OutOfMemory* memory, InputEncoding encoding) {
  OpenedFile opened = open_byte_file(name);
  if (!opened.file) return {LoadFailure::kCannotOpen, opened.error, {}};
  return check_unit_file(std::move(opened.file), memory, encoding);
}

FileCheck check_unit_file(std::unique_ptr<ByteFile> file, OutOfMemory* memory,
                          InputEncoding encoding) {
  auto text = std::make_unique<UnitTextFile>(std::move(file), encoding);
  const UnitTextFile& seen = *text;
  DosTextReader in(std::move(text));
  std::vector<Finding> findings = check_unit(in, memory, &seen.reading());
  if (in.read_error() != 0) return {LoadFailure::kCannotRead, in.read_error(), {}};
  // Memory ran out for what the file's reading held back: the per-file
  // driver tells it, as for any other allocation of the check.
  if (seen.out_of_memory()) throw std::bad_alloc();
  return {LoadFailure::kNone, 0,
          joined(reading_findings(seen.reading(), encoding), std::move(findings))};
}

}  // namespace qm
