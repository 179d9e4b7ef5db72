/*
 * Turns the scan's callbacks into a trace of one field, while the scan itself yields the text.
 * read_traced_field() makes a new Tracer for each field but needs the same trace passed throughout
 * a file, since start() clears all of it except the line and the CR LF count. Line feeds, kept or
 * delimiting, go through line_feed(), which moves the line on.
 */
#include "unitfile/field_trace.h"

#include <limits>
#include <new>
#include <utility>

#include "platform/out_of_memory.h"
#include "sjis/chars.h"
#include "unitfile/field_scanner.h"

namespace qm {
namespace {

// Counts stop at the largest int: a field of billions of line feeds must
// not overflow them.
void bump(int& count) {
  if (count < std::numeric_limits<int>::max()) ++count;
}

// The tokenizer's observer: notes in the trace what the scan met.
class Tracer {
 public:
  static constexpr bool kWatches = true;

  Tracer(DosTextReader& in, FieldTrace& trace) : in_(in), t_(trace) {}

  void start() {
    const int line = t_.line;
    const long long crlfs = t_.crlfs_seen;
    t_ = FieldTrace();
    t_.line = line;
    t_.crlfs_seen = crlfs;
    t_.first_line = t_.last_line = line;
  }

  // A byte kept in the field; `trail` when it follows a lead byte,
  // `quoted` the state after it.
  void byte(unsigned char c, bool trail, bool quoted) {
    t_.any_byte = true;
    t_.last_line = t_.line;
    if (trail && !is_trail_byte(c)) {
      bad_lead(c);
      if (c == ',' || c == '\n' || c == '"') bump(t_.trail_delimiters);
    }
    switch (c) {
      case '"':
        if (trail) break;
        bump(t_.quotes);
        if (quoted) {
          // Held back until a line feed falls inside the stretch; the zero tests then keep the
          // lines of the first such stretch against later ones.
          open_line_ = t_.line;
        } else if (t_.quoted_line_ends > 0 && t_.stretch_close_line == 0) {
          t_.stretch_close_line = t_.line;
        }
        break;
      case '\n':
        if (!trail && t_.quoted_line_ends == 0) t_.stretch_open_line = open_line_;
        if (!trail) bump(t_.quoted_line_ends);
        line_feed();
        break;
      case '\r':
        if (t_.lone_crs == 0) t_.first_lone_cr_line = t_.line;
        bump(t_.lone_crs);
        break;
      case '\0': t_.nul = true; break;
      default: break;
    }
  }

  void plain() {
    t_.any_byte = true;
    t_.last_line = t_.line;
  }

  void delimiter(char c) {
    t_.any_byte = true;
    t_.last_line = t_.line;
    if (c == ',') {
      t_.end = FieldTrace::End::kComma;
    } else {
      t_.end = FieldTrace::End::kLineEnd;
      line_feed();
    }
  }

  void end_of_input(bool after_lead) {
    t_.end = FieldTrace::End::kInput;
    if (after_lead) bad_lead(-1);
  }

 private:
  void bad_lead(int next) {
    if (t_.bad_leads == 0) {
      t_.bad_lead_line = t_.line;
      t_.bad_lead_next = next;
    }
    bump(t_.bad_leads);
  }
  void line_feed() {
    long long crlfs = in_.crlf_count();
    // CR LF arrives as a single line feed, so only the reader's count tells it from a bare one: a
    // count still at 3 since the last line feed means this one was bare.
    if (crlfs == t_.crlfs_seen) {
      if (t_.bare_lfs == 0) t_.first_bare_lf_line = t_.line;
      bump(t_.bare_lfs);
    }
    t_.crlfs_seen = crlfs;
    bump(t_.line);
  }

  DosTextReader& in_;
  FieldTrace& t_;
  int open_line_ = 0;
};

}  // namespace

std::optional<std::string> read_traced_field(DosTextReader& in, FieldTrace& trace,
                                             OutOfMemory* memory) {
  try {
    Tracer tracer(in, trace);
    std::string buffer;
    std::string_view text = scan_field(in, buffer, tracer);
    // Gathered text is moved out; text standing in the reader's block is copied, as it lasts only
    // until the reader moves on.
    if (text.data() == buffer.data()) return std::optional<std::string>(std::move(buffer));
    return std::optional<std::string>(std::string(text));
  } catch (const std::bad_alloc&) {
    report_out_of_memory(memory);
    return std::nullopt;
  }
}

}  // namespace qm
