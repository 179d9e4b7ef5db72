// Making names from the data files fit the report's fixed columns.
// Widths are in bytes: a double-byte character takes two columns.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qm {

// The name in exactly width bytes: as it is, in half width, cut before its
// first punctuation, the half-width form so cut, or a hard cut that never
// leaves half a character; then spaces up to the width. Nothing for a width
// of 0 or less, and nothing (after the report) when memory runs out.
std::optional<std::string> fit_to_width(std::int16_t width, std::string_view name);

// The bytes of name before its first punctuation character.
std::optional<std::string> cut_at_punctuation(std::string_view name);

// Writes name "[" label "]" on standard output, shrinking the name only when
// it does not fit beside the label; then a newline, or spaces to fill
// width + 1 columns.
void print_labelled(std::string_view label, std::int16_t width, std::string_view name,
                    bool ends_line);

// Appends value right-aligned in width columns, or for 0 a dash where its
// last digit would stand.
void append_number_or_dashes(std::string& dst, std::int16_t value, std::int16_t width);

}  // namespace qm
