// Any bytes as a unit data file: they are loaded, and the loaded record
// goes through every step of kSteps below. The loader and each section of
// the report must take whatever a file holds without a crash, a leak or
// undefined behaviour, and the properties the steps check must hold.
//
// The input's last bytes choose the level of each section of the table,
// four bits a section (kLevels): three bytes for six sections. The bytes
// before them are the file; an input no longer than them is a file read
// at the default levels. Cutting the last bytes off a seed costs little:
// they are line 67, which no section shows.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/json_syntax.h"
#include "platform/dos_text_sink.h"
#include "platform/out_of_memory.h"
#include "platform/sink.h"
#include "report/figures.h"
#include "report/json_writer.h"
#include "report/report.h"
#include "report/sections.h"
#include "report/unit_json.h"
#include "report/unit_json_reader.h"
#include "support/scripted_file.h"
#include "unitfile/dos_text_reader.h"
#include "unitfile/input_text.h"
#include "unitfile/unit_check.h"
#include "unitfile/unit_layout.h"
#include "unitfile/unit_loader.h"
#include "unitfile/unit_writer.h"

namespace qm {
namespace {

struct Case {
  std::string_view file;   // the bytes loaded as a unit data file
  const UnitRecord& unit;  // what they loaded to
  ReportOptions levels;    // chosen by the input
};

// ---- The report ----

// Every kind of level: off (0 and below), the two forms, and the values
// above 2 that act as 2.
constexpr std::int16_t kLevels[16] = {-32768, -1, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 7, 100, 32767};

// The input's bytes that choose the levels.
std::size_t level_bytes() { return (report_sections().size() + 1) / 2; }

ReportOptions levels_from(std::string_view bytes) {
  ReportOptions levels;
  if (bytes.size() != level_bytes()) return levels;
  std::size_t i = 0;
  for (const Section& section : report_sections()) {
    auto b = static_cast<unsigned char>(bytes[i / 2]);
    levels.*section.level = kLevels[i % 2 == 0 ? b & 0x0F : b >> 4];
    ++i;
  }
  return levels;
}

// Whatever the record holds, the report is framed by its two separator
// lines, holds no NUL byte (the record's strings hold none, and a band
// value too low for a character shows as '?') and writes nothing to
// standard error.
void check_report(const UnitRecord& unit, const ReportOptions& levels) {
  StringSink out;
  StringSink err;
  OutOfMemory memory(out, err, "out of memory");
  print_report(unit, levels, out, memory);
  const std::string separator = std::string(79, '-') + "\n";
  FUZZ_CHECK(out.text.starts_with(separator));
  FUZZ_CHECK(out.text.ends_with(separator));
  FUZZ_CHECK(out.text.size() >= 2 * separator.size());
  FUZZ_CHECK(out.text.find('\0') == std::string::npos);
  FUZZ_CHECK(err.text.empty());
}

void report_at_chosen_levels(const Case& c) { check_report(c.unit, c.levels); }

// Level 2 everywhere reaches the fuller form of every section, whatever
// levels the input chose.
void report_in_detail(const Case& c) {
  ReportOptions detailed;
  for (const Section& section : report_sections()) detailed.*section.level = 2;
  check_report(c.unit, detailed);
}

// ---- Reading a file block by block ----

void load_in_small_blocks(const Case& c) {
  std::size_t block = c.file.size() % 7 + 1;
  DosTextReader in(test::scripted_file(std::string(c.file)), block);
  UnitRecord unit;
  read_unit(unit, in);
  FUZZ_CHECK(unit == c.unit);
}

// ---- Writing the record back ----

// The record written as a DOS text file (each line feed as CR LF, so a CR
// that a string holds reads back as itself) either is refused, with the
// texts named that the file cannot hold (a NUL, a 0x1A, or a text that
// fails text_reads_back) and nothing written, or loads back to the same
// record member for member, an absent text as the empty one it was
// written as. The record then holds no member the file does not carry: the
// load sets the melee slots' names, mounts, attributes and aim again.
bool holds_unwritable_text(const UnitRecord& unit) {
  bool found = false;
  for_each_unit_field(unit, [&](const FieldInfo&, const auto& member) {
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(member)>, Text>) {
      if (member && (member->find_first_of(std::string_view("\0\x1A", 2)) != std::string::npos ||
                     !text_reads_back(*member))) {
        found = true;
      }
    }
  });
  return found;
}

void save_and_load(const UnitRecord& unit) {
  StringSink file;
  DosTextSink dos(file);
  std::optional<SaveError> error = save_unit(unit, dos);
  FUZZ_CHECK(error.has_value() == holds_unwritable_text(unit));
  if (error) {
    FUZZ_CHECK(file.text.empty());
    FUZZ_CHECK(!error->texts.empty());
    return;
  }
  std::unique_ptr<UnitRecord> again = load_unit_from_bytes(file.text);
  FUZZ_CHECK(again != nullptr);
  FUZZ_CHECK(members_that_differ(unit, *again).empty());
  FUZZ_CHECK(*again == as_written(unit));
  DosTextReader in(file.text);
  FUZZ_CHECK(members_that_read_back_otherwise(unit, in).empty());
  release_unit(std::move(again));
}

// A loaded record, and one built in code, whose strings may hold any
// bytes: there the input's first bytes stand in a string.
void save_and_load_again(const Case& c) {
  save_and_load(c.unit);
  UnitRecord built = c.unit;
  built.pilot_name = std::string(c.file.substr(0, 16));
  save_and_load(built);
}

// Reading a file back field by field, keeping no text, as --write checks
// the file it wrote, names the members that loading it does: of the
// record it loaded to and of one whose pilot is another, in small blocks.
void read_back_field_by_field(const Case& c) {
  UnitRecord other = c.unit;
  other.pilot_name = std::string(c.file.substr(0, 16));
  const UnitRecord* const units[] = {&c.unit, &other};
  for (const UnitRecord* unit : units) {
    DosTextReader in(test::scripted_file(std::string(c.file)), c.file.size() % 5 + 1);
    FUZZ_CHECK(members_that_read_back_otherwise(*unit, in) == members_that_differ(*unit, c.unit));
  }
}

// ---- --check ----

// The findings come in file order, each a place and a line of plain
// text, and the same whether the file is read at once or in small blocks.
void check_against_layout(const Case& c) {
  // As Shift-JIS, as the block reader below reads it; the UTF-8 reading
  // has a step of its own.
  std::vector<Finding> findings = check_unit_bytes(c.file, nullptr, InputEncoding::kShiftJis);
  for (std::size_t i = 0; i < findings.size(); ++i) {
    const Finding& f = findings[i];
    FUZZ_CHECK(f.line >= 0 && f.field >= 0);
    if (i > 0) {
      const Finding& before = findings[i - 1];
      FUZZ_CHECK(before.line < f.line || (before.line == f.line && before.field <= f.field));
    }
    FUZZ_CHECK(!f.message.empty());
    // Full-width digits are quoted as the file has them, then plain ASCII.
    std::string_view message = f.message;
    std::size_t full_width = message.find(" is full-width: ");
    if (full_width != std::string_view::npos) {
      for (std::size_t i = 0; i < full_width; i += 2) {
        FUZZ_CHECK(message[i] == '\x81' || message[i] == '\x82');
      }
      message.remove_prefix(full_width);
    }
    for (char ch : message) FUZZ_CHECK(ch >= 0x20 && ch <= 0x7E);
  }
  DosTextReader in(test::scripted_file(std::string(c.file)), c.file.size() % 5 + 1);
  FUZZ_CHECK(check_unit(in) == findings);
}

// ---- --json ----

// Whatever the file holds, its line is one valid JSON object in UTF-8,
// ended by a line feed, with the unit's numbers as they loaded.
void write_as_json(const Case& c) {
  static JsonWriter json;
  std::string line = unit_json(json, "fuzz.dat", c.unit, compute_figures(c.unit));
  FUZZ_CHECK(line.ends_with("}\n"));
  line.pop_back();
  FUZZ_CHECK(line.find('\n') == std::string::npos);
  FUZZ_CHECK(fuzz::JsonSyntax::valid(line));
  FUZZ_CHECK(line.find("\"mech_price\":" + std::to_string(c.unit.mech_price) + ",") !=
             std::string::npos);
}

// ---- Reading UTF-8 ----

// The file read block by block through the encoding's filter gives the
// same text, told the same way, as the bytes read at once; and a file not
// taken for UTF-8 goes through as it stands.
void read_as_utf8_or_as_it_stands(const Case& c) {
  for (InputEncoding encoding : {InputEncoding::kAuto, InputEncoding::kUtf8}) {
    std::string storage;
    InputReading at_once;
    const std::string_view text = unit_text(c.file, encoding, storage, at_once);
    if (!at_once.utf8) FUZZ_CHECK(text == c.file);
    UnitTextFile file(test::scripted_file(std::string(c.file)), encoding);
    std::string streamed;
    char block[7];
    const std::size_t size = c.file.size() % sizeof block + 1;
    for (std::size_t n; (n = file.read(block, size).size) > 0;) streamed.append(block, n);
    FUZZ_CHECK(streamed == text);
    FUZZ_CHECK(file.reading().utf8 == at_once.utf8);
    FUZZ_CHECK(file.reading().byte_order_mark == at_once.byte_order_mark);
    FUZZ_CHECK(file.reading().replaced == at_once.replaced);
    // Each replacement is placed, where the text holds the mark.
    FUZZ_CHECK(file.reading().replaced_at == at_once.replaced_at);
    FUZZ_CHECK(static_cast<long long>(at_once.replaced_at.size()) == at_once.replaced);
    for (std::uint64_t at : at_once.replaced_at) {
      FUZZ_CHECK(text.substr(static_cast<std::size_t>(at), kReplacementMark.size()) ==
                 kReplacementMark);
    }
  }
}

// ---- --json read back ----

// The JSON of any unit reads back: its structure, types and ranges are
// always right, and a text is the writer's to refuse, not the reader's;
// what it takes has the unit's numbers.
void json_read_back(const Case& c) {
  static JsonWriter json;
  std::string line = unit_json(json, "fuzz.dat", c.unit, compute_figures(c.unit));
  line.pop_back();
  std::variant<JsonUnit, JsonUnitError> read = unit_from_json(line);
  FUZZ_CHECK(std::holds_alternative<JsonUnit>(read));
  UnitRecord back = std::get<JsonUnit>(read).unit;
  for_each_unit_field(back, [&](const FieldInfo&, auto& member) {
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(member)>, Text>) member.reset();
  });
  UnitRecord numbers = c.unit;
  for_each_unit_field(numbers, [&](const FieldInfo&, auto& member) {
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(member)>, Text>) member.reset();
  });
  FUZZ_CHECK(back == numbers);
}

// What every loaded unit goes through, in order. A feature that takes a
// loaded unit (a file check, another output form) adds its step here.
using Step = void (*)(const Case&);
constexpr Step kSteps[] = {
    report_at_chosen_levels,      report_in_detail,     load_in_small_blocks,
    save_and_load_again,          check_against_layout, write_as_json,
    read_as_utf8_or_as_it_stands, json_read_back,       read_back_field_by_field,
};

}  // namespace
}  // namespace qm

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string_view file = input;
  std::string_view levels;
  if (const std::size_t n = qm::level_bytes(); input.size() > n) {
    file = input.substr(0, input.size() - n);
    levels = input.substr(input.size() - n);
  }
  // As Shift-JIS, the file's bytes as they stand; the UTF-8 reading has a
  // step of its own.
  std::unique_ptr<qm::UnitRecord> unit =
      qm::load_unit_from_bytes(file, nullptr, qm::InputEncoding::kShiftJis);
  FUZZ_CHECK(unit != nullptr);  // only memory running out gives none
  const qm::Case c{file, *unit, qm::levels_from(levels)};
  for (qm::Step step : qm::kSteps) step(c);
  qm::release_unit(std::move(unit));
  return 0;
}
