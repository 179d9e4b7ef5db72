// The byte structure of code page 932 (Shift-JIS) text, the one fact about
// it that both the system code (the Windows converter cuts text into
// characters) and the text layer above it (sjis/chars.h) need.
//
// A byte in 0x81-0x9F or 0xE0-0xFC is a lead byte: it and the byte after it
// form one character. A well-formed pair has a trail byte of 0x40-0x7E or
// 0x80-0xFC. Every other byte is a character of its own.
#pragma once

namespace qm {

// Inline: the tokenizer and the text searches ask it of every byte.
constexpr bool is_lead_byte(unsigned char b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// Whether a byte can follow a lead byte in well-formed text. The text
// operations take whatever byte follows a lead byte all the same; this
// tells a well-formed pair from a broken one.
constexpr bool is_trail_byte(unsigned char b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

}  // namespace qm
