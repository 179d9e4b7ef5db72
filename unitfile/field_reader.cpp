#include "unitfile/field_reader.h"

#include <cassert>
#include <new>
#include <utility>

#include "platform/out_of_memory.h"
#include "sjis/chars.h"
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

}  // namespace

std::optional<std::string> read_field(DosTextReader& in) {
  try {
    std::string text;  // grows by doubling: a huge field loads in linear time
    bool quoted = false;
    bool after_lead = false;
    bool ended = false;  // a NUL byte ended the text
    for (int c; (c = in.get()) >= 0;) {
      if (after_lead) {
        after_lead = false;
      } else {
        after_lead = is_lead_byte(static_cast<unsigned char>(c));
        if (c == '"') quoted = !quoted;
        if ((c == ',' || c == '\n') && !quoted) break;
      }
      if (c == '\0') ended = true;
      if (!ended) text.push_back(static_cast<char>(c));
    }
    return std::optional<std::string>(std::move(text));
  } catch (const std::bad_alloc&) {
    report_out_of_memory();
    return std::nullopt;
  }
}

int read_fields(DosTextReader& in, std::string_view letters,
                std::span<const Destination> destinations) {
  std::size_t next = 0;
  for (char letter : letters) {
    std::optional<std::string> field = read_field(in);
    if (!field) return -1;
    switch (letter) {
      case 'l':
        store(destinations, next++, read_number(*field));
        break;
      case 'd':
        store(destinations, next++,
              static_cast<std::int16_t>(read_number(*field)));
        break;
      case 's':
        store(destinations, next++, string_field(std::move(*field)));
        break;
      default:
        break;
    }
  }
  return 0;
}

}  // namespace qm
