// What the checker learns of each field as the file is read: where it
// stands and what it met on the way, besides the text that the loader
// reads from it. The tokenizer is the loader's own
// (unitfile/field_scanner.h); the trace observes it.
#pragma once

#include <optional>
#include <string>

#include "platform/out_of_memory.h"
#include "unitfile/dos_text_reader.h"

namespace qm {

// What the tokenizer met in a field besides its text. One trace follows a
// whole file: `line` carries over from field to field, the other members
// tell of the last field read. Lines are counted from 1 by the line feeds
// the reader delivers, those that end a field and those that do not alike,
// as an editor counts them.
struct FieldTrace {
  enum class End { kComma, kLineEnd, kInput };

  int line = 1;  // the line of the next byte

  int first_line = 0;  // the line the field starts on
  int last_line = 0;   // the line of its last byte, its delimiter included
  End end = End::kInput;
  bool any_byte = false;  // false: the input had ended before the field
  int quotes = 0;         // quote bytes that switched the quoted state
  bool nul = false;       // a NUL byte cut the text short

  // Line feeds inside a quoted stretch, which do not end the field; for
  // the first, the lines of the quotes that opened and closed its stretch
  // (close 0: the stretch ran to the end of the input).
  int quoted_line_ends = 0;
  int stretch_open_line = 0;
  int stretch_close_line = 0;
  // Commas, line feeds and quotes taken as the second byte of a character,
  // so that they neither end the field nor switch the quoted state.
  int trail_delimiters = 0;

  // Lead bytes that no trail byte follows (the reader takes the next byte
  // as the second byte all the same); the first one's line and the byte
  // after it, -1 for the end of the input.
  int bad_leads = 0;
  int bad_lead_line = 0;
  int bad_lead_next = 0;

  // Line ends the reader did not get as CR LF: line feeds alone, and CRs
  // alone, which the reader keeps as bytes of the field.
  int bare_lfs = 0;
  int first_bare_lf_line = 0;
  int lone_crs = 0;
  int first_lone_cr_line = 0;

  long long crlfs_seen = 0;  // the reader's count at the last line feed
};

// The next field's text, the same as the loader reads, noting in the trace
// what it met. Nothing when memory ran out: that is told to memory (when
// given), and reading goes on after what was read of the field.
std::optional<std::string> read_traced_field(DosTextReader& in, FieldTrace& trace,
                                             OutOfMemory* memory = nullptr);

}  // namespace qm
