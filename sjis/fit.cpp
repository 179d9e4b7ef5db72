#include "sjis/fit.h"

#include <cstddef>
#include <new>

#include "platform/out_of_memory.h"
#include "sjis/chars.h"
#include "sjis/format.h"
#include "sjis/literal.h"
#include "sjis/strings.h"

namespace qm {
namespace {

// Where a name may be cut short: ten characters in both widths.
constexpr std::string_view kPunctuation = "･・=＝&＆ 　:：;；_＿+＋-－*＊"_sj;

// Drops a lead byte that ends text: half a character would take the byte
// that follows it on the line as its second half. Whether the last byte
// starts a character is told by the lead bytes just before it, without a
// walk from the start.
void drop_half_character(std::string& text) {
  if (text.empty()) return;
  const std::size_t last = text.size() - 1;
  if (is_lead_byte(static_cast<unsigned char>(text[last])) && starts_char_after(text, 0, last)) {
    text.pop_back();
  }
}

}  // namespace

void fit_to_width_into(std::string& text, std::int16_t width, std::string_view name) {
  text.clear();
  if (width <= 0) return;
  const auto columns = static_cast<std::size_t>(width);
  // What is shown of a long name lies in its first columns + 2 bytes, in
  // either width: no search or conversion looks further.
  text.reserve(columns + 3);
  if (name.size() <= columns) {
    text.assign(name);
  } else {
    append_half_width(text, name, columns);
    if (text.size() > columns) {
      // Cut at punctuation: the full-width name first, then its half-width
      // form, then a hard cut of the latter. A character that starts at
      // columns or before lies whole in the head.
      std::size_t cut = span_to_any_char(name.substr(0, columns + 2), kPunctuation);
      if (cut <= columns) {
        text.assign(name, 0, cut);
      } else {
        text.resize(span_to_any_char(text, kPunctuation));
        if (text.size() > columns) text.resize(columns);
      }
    }
  }
  drop_half_character(text);
  text.resize(columns, ' ');
}

std::optional<std::string> fit_to_width(std::int16_t width, std::string_view name,
                                        OutOfMemory* memory) {
  if (width <= 0) return std::nullopt;
  try {
    std::string text;
    fit_to_width_into(text, width, name);
    return text;
  } catch (const std::bad_alloc&) {
    report_out_of_memory(memory);
    return std::nullopt;
  }
}

std::optional<std::string> cut_at_punctuation(std::string_view name, OutOfMemory* memory) {
  try {
    return std::string(name.substr(0, span_to_any_char(name, kPunctuation)));
  } catch (const std::bad_alloc&) {
    report_out_of_memory(memory);
    return std::nullopt;
  }
}

void append_labelled(std::string& item, std::string_view label, std::int16_t width,
                     std::string_view name, bool ends_line) {
  // Counted wide, so that no label length can wrap the sums around.
  const std::ptrdiff_t columns = width;
  const auto label_bytes = static_cast<std::ptrdiff_t>(label.size());
  const std::ptrdiff_t room = columns - label_bytes - 2;
  const auto avail = static_cast<std::size_t>(room > 0 ? room : 0);

  const std::size_t start = item.size();
  item.reserve(start + avail + label.size() + 4);
  if (name.size() <= avail) {
    item.append(name);
  } else {
    // The whole name in half width, then as much of it as there is room
    // for. The cut is by bytes, as the old viewer made it: a cut inside a
    // double-byte character leaves its first byte before the bracket, and
    // reports in stored files show it so.
    append_half_width(item, name, avail);
    if (item.size() - start > avail) item.resize(start + avail);
  }
  const auto used = static_cast<std::ptrdiff_t>(item.size() - start) + label_bytes + 2;
  item += '[';
  item += label;
  item += ']';
  if (ends_line) {
    item += '\n';
  } else if (used <= columns) {
    item.append(static_cast<std::size_t>(columns - used + 1), ' ');
  }
}

void append_number_or_dashes(std::string& dst, std::int16_t value, std::int16_t width) {
  LineBuilder line(dst);
  append_number_or_dashes(line, value, width);
  line.flush();
}

void append_number_or_dashes(LineBuilder& line, std::int16_t value, std::int16_t width) {
  if (value != 0) {
    line.integer(value, width);
    return;
  }
  if (width > 1) line.blanks(static_cast<std::size_t>(width - 1));
  line.put('-');
}

}  // namespace qm
