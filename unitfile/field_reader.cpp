#include "unitfile/field_reader.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <limits>
#include <new>
#include <utility>

#include "sjis/chars.h"
#include "sjis/out_of_memory.h"
#include "unitfile/number.h"

namespace qm {
namespace {

template <typename T>
void store(std::span<const Destination> destinations, std::size_t index,
           T value) {
  assert(index < destinations.size());
  if (index >= destinations.size()) return;
  T* const* member = std::get_if<T*>(&destinations[index]);
  assert(member != nullptr);
  if (member != nullptr) **member = std::move(value);
}

// What a field gives a string member (the s letter).
Text string_field(std::string field) {
  std::size_t last = field.find_last_not_of(' ');
  if (last == std::string::npos) return std::nullopt;
  field.resize(last);
  std::size_t quote = field.find('"');
  if (quote == std::string::npos) return std::nullopt;
  // In place: a field of any size costs no second copy.
  field.erase(0, quote + 1);
  return Text(std::move(field));
}

// What a byte can do to a field, looked up once per byte.
enum ByteRole : unsigned char { kPlain, kLead, kQuote, kDelimiter, kNul };

constexpr std::array<ByteRole, 256> kRoles = [] {
  std::array<ByteRole, 256> roles{};
  for (int b = 0; b < 256; ++b) {
    if (is_lead_byte(static_cast<unsigned char>(b))) roles[b] = kLead;
  }
  roles['"'] = kQuote;
  roles[','] = kDelimiter;
  roles['\n'] = kDelimiter;
  roles['\0'] = kNul;
  return roles;
}();

// Takes a field in stretches of bytes: the quoted state and a pending lead
// byte carry over from one stretch to the next.
class FieldScan {
 public:
  // Appends the stretch's bytes of the field to text, up to the delimiter
  // if it holds one, and gives how many bytes it took, the delimiter
  // included.
  std::size_t take(std::string_view run, std::string& text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(run.data());
    const std::size_t n = run.size();
    std::size_t kept = cut_ ? 0 : n;  // the stretch's bytes that go into text
    std::size_t i = 0;
    if (after_lead_ && n > 0) {  // the second byte of a character
      after_lead_ = false;
      if (bytes[0] == '\0') cut_at(0, kept);
      i = 1;
    }
    for (; i < n; ++i) {
      ByteRole role = kRoles[bytes[i]];
      if (role == kPlain) continue;
      if (role == kLead) {
        // The second byte is taken unseen; only a NUL, which ends the
        // text wherever it stands, counts.
        if (i + 1 == n) {
          after_lead_ = true;  // in the next stretch
        } else if (bytes[++i] == '\0') {
          cut_at(i, kept);
        }
      } else if (role == kQuote) {
        quoted_ = !quoted_;
      } else if (role == kNul) {
        cut_at(i, kept);
      } else if (!quoted_) {  // a delimiter
        done_ = true;
        break;
      }
    }
    text.append(run.data(), std::min(i, kept));
    return done_ ? i + 1 : n;
  }

  bool done() const { return done_; }

 private:
  // A NUL at i: the text ends there, in this stretch and every later one.
  void cut_at(std::size_t i, std::size_t& kept) {
    if (i < kept) kept = i;
    cut_ = true;
  }

  bool quoted_ = false;
  bool after_lead_ = false;
  bool cut_ = false;   // a NUL byte ended the text
  bool done_ = false;  // the delimiter was taken
};

// A field that outgrows this is a long text (a memo, say), and its buffer
// is sized once from what is left of the file instead of doubling as it
// grows: a doubling holds the old buffer and the new one at once, up to
// three times the field.
constexpr std::size_t kLongField = 64 * 1024;

// Room in text for all the reader has left. When that cannot be had the
// buffer goes on doubling, which may yet hold the field.
void make_room_for_the_rest(DosTextReader& in, std::string& text) {
  const std::uint64_t want = text.size() + in.bytes_left();
  if (want <= text.capacity() || want > text.max_size()) return;
  try {
    text.reserve(static_cast<std::size_t>(want));
  } catch (const std::bad_alloc&) {
  }
}

// Reads the next field into text, which it clears first; false when memory
// ran out (reported), with the rest of the field left unread.
bool read_field_into(DosTextReader& in, std::string& text) {
  text.clear();
  try {
    FieldScan scan;
    bool sized = false;
    while (!scan.done()) {
      std::string_view run = in.plain_bytes();
      if (!run.empty()) {
        in.skip(scan.take(run, text));
        if (!sized && !scan.done() && text.size() >= kLongField) {
          make_room_for_the_rest(in, text);
          sized = true;
        }
        continue;
      }
      // A CR or the end-of-file mark, which the reader turns into what
      // the text holds there, or the end of the input.
      int c = in.get();
      if (c < 0) break;
      char byte = static_cast<char>(c);
      scan.take(std::string_view(&byte, 1), text);
    }
    return true;
  } catch (const std::bad_alloc&) {
    report_out_of_memory();
    return false;
  }
}

// A field short enough to hold without an allocation of its own.
constexpr std::size_t kShortField = 15;

// Takes the next field as it stands in the reader's block when it is
// short and plain, as nearly every number of a unit is: it ends at a
// delimiter within the stretch of plain bytes, with no quote, lead byte
// or NUL before it. The view lasts until the reader moves on. False, with
// nothing taken, for any other field.
bool take_short_plain_field(DosTextReader& in, std::string_view& field) {
  std::string_view run = in.plain_bytes();
  const std::size_t n = std::min(run.size(), kShortField + 1);
  for (std::size_t i = 0; i < n; ++i) {
    ByteRole role = kRoles[static_cast<unsigned char>(run[i])];
    if (role == kPlain) continue;
    if (role != kDelimiter) return false;
    field = run.substr(0, i);
    in.skip(i + 1);
    return true;
  }
  return false;
}

// Counts stop at the largest int: a field of billions of line feeds must
// not overflow them.
void bump(int& count) {
  if (count < std::numeric_limits<int>::max()) ++count;
}

class Tracer {
 public:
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
  void byte(int c, bool trail, bool quoted) {
    t_.any_byte = true;
    t_.last_line = t_.line;
    if (trail && !is_trail_byte(static_cast<unsigned char>(c))) {
      bad_lead(c);
      if (c == ',' || c == '\n' || c == '"') bump(t_.trail_delimiters);
    }
    switch (c) {
      case '"':
        if (trail) break;
        bump(t_.quotes);
        if (quoted) {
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
      case '\0':
        t_.nul = true;
        break;
      default:
        break;
    }
  }

  void delimiter(int c) {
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

// The checker's reading of a field: byte by byte, so that the trace sees
// every byte and line end where it stands. The text is the same as the
// loader's, which takes the bytes a stretch at a time.
std::optional<std::string> read_field_traced(DosTextReader& in, Tracer& trace) {
  try {
    trace.start();
    std::string text;  // grows by doubling: a huge field loads in linear time
    bool quoted = false;
    bool after_lead = false;
    bool ended = false;  // a NUL byte ended the text
    for (int c; (c = in.get()) >= 0;) {
      const bool trail = after_lead;
      if (after_lead) {
        after_lead = false;
      } else {
        after_lead = is_lead_byte(static_cast<unsigned char>(c));
        if (c == '"') quoted = !quoted;
        if ((c == ',' || c == '\n') && !quoted) {
          trace.delimiter(c);
          return std::optional<std::string>(std::move(text));
        }
      }
      trace.byte(c, trail, quoted);
      if (c == '\0') ended = true;
      if (!ended) text.push_back(static_cast<char>(c));
    }
    trace.end_of_input(after_lead);
    return std::optional<std::string>(std::move(text));
  } catch (const std::bad_alloc&) {
    report_out_of_memory();
    return std::nullopt;
  }
}

}  // namespace

std::optional<std::string> read_field(DosTextReader& in) {
  std::string text;  // grows by doubling: a huge field loads in linear time
  if (!read_field_into(in, text)) return std::nullopt;
  return std::optional<std::string>(std::move(text));
}

std::optional<std::string> read_field(DosTextReader& in, FieldTrace& trace) {
  Tracer tracer(in, trace);
  return read_field_traced(in, tracer);
}

int read_fields(DosTextReader& in, std::string_view letters,
                std::span<const Destination> destinations) {
  // One buffer for the run's fields; a string member takes it over, and
  // the next field starts a new one. A short plain number is read where
  // it stands, without the copy.
  std::string field;
  std::size_t next = 0;
  for (char letter : letters) {
    std::string_view text;
    if (letter == 's' || !take_short_plain_field(in, text)) {
      if (!read_field_into(in, field)) return -1;
      text = field;
    }
    switch (letter) {
      case 'l':
        store(destinations, next++, read_number(text));
        break;
      case 'd':
        store(destinations, next++,
              static_cast<std::int16_t>(read_number(text)));
        break;
      case 's':
        store(destinations, next++, string_field(std::move(field)));
        field = std::string();
        break;
      default:
        break;
    }
  }
  return 0;
}

}  // namespace qm
