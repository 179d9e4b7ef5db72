// The writer's promise, as one check that the tests and the writer's fuzz
// target share: a unit loaded from any bytes and saved either is refused,
// with every text the file cannot hold named at its place and nothing
// written, or gives a file that loads back member for member as the unit
// was written (an absent text as the empty one).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "unitfile/dos_text_reader.h"
#include "unitfile/input_text.h"
#include "unitfile/unit_layout.h"
#include "unitfile/unit_loader.h"
#include "unitfile/unit_writer.h"

namespace qm::test {

// The texts of the unit that no file can hold, as "member (line:field)".
inline std::vector<std::string> unwritable_places(const UnitRecord& unit) {
  std::vector<std::string> places;
  for_each_unit_field(unit, [&](const FieldInfo& info, const auto& member) {
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(member)>, Text>) {
      if (!member) return;
      const bool cut = member->find_first_of(std::string_view("\0\x1A", 2)) != std::string::npos;
      if (cut || !text_reads_back(*member)) {
        places.push_back(member_name(info) + " (" + std::to_string(info.line) + ":" +
                         std::to_string(info.position) + ")");
      }
    }
  });
  return places;
}

// What broke the promise for the unit, or nothing.
inline std::optional<std::string> writer_fault(const UnitRecord& unit) {
  std::string bytes;
  std::optional<SaveError> refused = unit_file_bytes(unit, bytes);
  const std::vector<std::string> expected = unwritable_places(unit);
  if (refused) {
    std::vector<std::string> named;
    for (const UnwritableText& t : refused->texts) {
      named.push_back(t.member + " (" + std::to_string(t.line) + ":" + std::to_string(t.field) +
                      ")");
    }
    if (!bytes.empty()) return "refused, but bytes were given";
    if (named != expected) return "refused, naming other texts than those the file cannot hold";
    return std::nullopt;
  }
  if (!expected.empty()) return "written, though " + expected.front() + " cannot be held";
  std::unique_ptr<UnitRecord> again =
      load_unit_from_bytes(bytes, nullptr, InputEncoding::kShiftJis);
  if (!again) return "the written file did not load";
  std::vector<std::string> differ = members_that_differ(unit, *again);
  if (!differ.empty()) return "written, but " + differ.front() + " reads back otherwise";
  if (!(*again == as_written(unit))) return "written, but the reloaded record differs";
  // As --write reads back the file it wrote, field by field.
  DosTextReader in(bytes);
  differ = members_that_read_back_otherwise(unit, in);
  if (!differ.empty())
    return "written, but " + differ.front() + " reads back otherwise field by field";
  return std::nullopt;
}

// The same for a unit loaded from bytes as the viewer loads them.
inline std::optional<std::string> writer_fault(std::string_view file,
                                               InputEncoding encoding = InputEncoding::kAuto) {
  std::unique_ptr<UnitRecord> unit = load_unit_from_bytes(file, nullptr, encoding);
  if (!unit) return "the file did not load";
  return writer_fault(*unit);
}

}  // namespace qm::test
