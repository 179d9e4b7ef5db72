// Making names from the data files fit the report's fixed columns.
// Widths are in bytes: a double-byte character takes two columns.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/out_of_memory.h"
#include "sjis/format.h"

namespace qm {

// The name in exactly width bytes. The first of these that fits is used:
// the name as it is, its half-width form, the name cut before its first
// punctuation, the half-width form so cut, and last a hard cut of the
// latter; then spaces up to the width. The text never ends in half a
// character: a lead byte left without its second byte by the hard cut (or
// ending a malformed name) is dropped and a space takes its place.
// Nothing for a width of 0 or less. When memory runs out it tells memory
// (when given) and gives nothing, and the caller skips what the name was
// for.
std::optional<std::string> fit_to_width(std::int16_t width, std::string_view name,
                                        OutOfMemory* memory = nullptr);
// The same into text, which it replaces, for a caller that fits many names
// into one string and keeps its room (an empty text for a width of 0 or
// less). A bad_alloc is let through.
void fit_to_width_into(std::string& text, std::int16_t width, std::string_view name);

// The bytes of name before its first punctuation character (one of
// ･・=＝&＆ 　:：;；_＿+＋-－*＊): all of it when there is none, "" when
// it starts with one. When memory runs out it tells memory (when given)
// and gives nothing.
std::optional<std::string> cut_at_punctuation(std::string_view name, OutOfMemory* memory = nullptr);

// Appends name "[" label "]" to item, shrinking the
// name only when it does not fit beside the label: then the whole name in
// half width, cut to the room left. Then a newline, or spaces so that the
// item fills width + 1 columns. The cut is a plain byte cut: inside a
// double-byte character it leaves that character's first byte. A label of
// width - 2 bytes or more leaves no room: the name is left out, the label
// is written whole, and spaces follow only while the item is short of
// width + 1 columns. A bad_alloc is let through.
void append_labelled(std::string& item, std::string_view label, std::int16_t width,
                     std::string_view name, bool ends_line);

// Appends value right-aligned in width columns as printf's "%*d" does
// (wider when it does not fit), or for 0 width - 1 spaces and a dash where
// its last digit would stand. A bad_alloc is let through.
void append_number_or_dashes(std::string& dst, std::int16_t value, std::int16_t width);
void append_number_or_dashes(LineBuilder& line, std::int16_t value, std::int16_t width);

}  // namespace qm
