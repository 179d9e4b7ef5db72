// Any bytes as one line of the JSON Lines that --from-json reads. The
// reader must take whatever it is given without a crash, a leak or
// undefined behaviour, and it writes nothing itself: a line it turns down
// never reaches the writer, and the reason it gives names a member in
// plain printable ASCII, quoting no more than a short piece of the line.
// A line it takes is a unit that the writer either refuses for the texts
// it names, or writes so that, loaded again, every member comes back as
// the reader gave it, an absent text as the empty one.
//
// scripts/fuzz seeds it with the --json lines of the sample units.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "fuzz/fuzz_check.h"
#include "report/unit_json_reader.h"
#include "unitfile/input_text.h"
#include "unitfile/unit_loader.h"
#include "unitfile/unit_writer.h"

namespace qm {
namespace {

void check_printable(std::string_view text) {
  for (char c : text) FUZZ_CHECK(c >= 0x20 && c <= 0x7E);
}

}  // namespace
}  // namespace qm

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qm;
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  std::variant<JsonUnit, JsonUnitError> read = unit_from_json(line);
  if (const auto* error = std::get_if<JsonUnitError>(&read)) {
    FUZZ_CHECK(!error->message.empty());
    check_printable(error->member);
    check_printable(error->message);
    // A message quotes no more than a short piece of any name or text:
    // each of at most kJsonDepthLimit levels, each byte at most "\xNN".
    FUZZ_CHECK(error->member.size() <= kJsonDepthLimit * (4 * kJsonQuoteBytes + 4));
    FUZZ_CHECK(error->message.size() <= 4 * kJsonQuoteBytes + 300);
    return 0;
  }
  const UnitRecord& unit = std::get<JsonUnit>(read).unit;
  std::string file;
  // The writer refuses a unit only for its texts, each of them named.
  if (std::optional<SaveError> refused = unit_file_bytes(unit, file)) {
    FUZZ_CHECK(!refused->texts.empty());
    for (const UnwritableText& t : refused->texts) FUZZ_CHECK(!t.problem.empty());
    return 0;
  }
  std::unique_ptr<UnitRecord> again = load_unit_from_bytes(file, nullptr, InputEncoding::kShiftJis);
  FUZZ_CHECK(again != nullptr);
  FUZZ_CHECK(*again == as_written(unit));
  return 0;
}
