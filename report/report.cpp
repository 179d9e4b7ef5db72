#include "report/report.h"

#include <algorithm>
#include <array>
#include <new>
#include <string>
#include <utility>

#include "platform/output.h"
#include "report/action_section.h"
#include "report/body_section.h"
#include "report/derived_values.h"
#include "report/equipment_section.h"
#include "report/mechanic_section.h"
#include "report/pilot_section.h"
#include "report/weapons_compact.h"
#include "report/weapons_detailed.h"
#include "sjis/out_of_memory.h"

namespace qm {
namespace {

// A section's level: 0 or less switches it off, 3 or more acts as 2.
std::int16_t section_level(std::int16_t level) {
  return static_cast<std::int16_t>(std::clamp<int>(level, 0, 2));
}

// 79 hyphens and a line end, made once.
constexpr auto kSeparator = [] {
  std::array<char, 80> line{};
  line.fill('-');
  line.back() = '\n';
  return line;
}();

void write_separator() { out().write(std::string_view(kSeparator.data(), kSeparator.size())); }

// The record the sections read: the caller's, with the computed total
// weight, reaction and movement in place of the file's. It takes over the
// caller's strings for the length of the report instead of copying them
// (a unit's strings may be of any size) and gives them back when the
// report ends, however it ends, with the file's three values: the caller's
// record is then exactly as it was, down to the buffers of its strings.
class WorkingCopy {
 public:
  explicit WorkingCopy(UnitRecord& unit)
      : unit_(unit),
        file_total_weight_(unit.total_weight),
        file_reaction_(unit.reaction),
        file_movement_(unit.movement),
        copy_(std::move(unit)) {}
  ~WorkingCopy() {
    unit_ = std::move(copy_);
    unit_.total_weight = file_total_weight_;
    unit_.reaction = file_reaction_;
    unit_.movement = file_movement_;
  }
  WorkingCopy(const WorkingCopy&) = delete;
  WorkingCopy& operator=(const WorkingCopy&) = delete;

  UnitRecord& record() { return copy_; }

 private:
  UnitRecord& unit_;
  std::int16_t file_total_weight_;
  std::int16_t file_reaction_;
  std::int16_t file_movement_;
  UnitRecord copy_;
};

void write_report(UnitRecord& unit, const ReportOptions& options) {
  WorkingCopy copy(unit);
  UnitRecord& working = copy.record();
  DerivedValues d = compute_derived_values(working);
  working.total_weight = d.total_weight;
  working.reaction = d.reaction;
  working.movement = d.movement;

  write_separator();
  if (std::int16_t level = section_level(options.pilot_detail)) {
    print_pilot_section(working, level);
  }
  if (section_level(options.mechanic_detail)) print_mechanic_section(working, d.mctl);
  if (std::int16_t level = section_level(options.body_detail)) {
    print_body_section(working, level, d.mctl, d.mc_bonus, d.thrust_count);
  }
  if (std::int16_t level = section_level(options.action_detail)) {
    print_action_section(working, level);
  }
  if (std::int16_t level = section_level(options.equipment_detail)) {
    print_equipment_section(working, level);
  }
  switch (section_level(options.weapons_detail)) {
    case 2: print_weapons_detailed(working, d.md_level_bonus); break;
    case 1: print_weapons_compact(working); break;
    default: break;
  }
  write_separator();
}

// Runs write and ends the report: flushed, or where memory ran out.
template <typename Write>
void finish_report(Write write) {
  try {
    write();
  } catch (const std::bad_alloc&) {
    // The report stops where memory ran out, without its closing
    // separator; what was written stays written, and the run goes on with
    // the next file. report_out_of_memory flushes standard output first.
    report_out_of_memory();
    return;
  }
  out().flush();
}

}  // namespace

void print_report(UnitRecord& unit, const ReportOptions& options) {
  finish_report([&] { write_report(unit, options); });
}

void print_report(const UnitRecord& unit, const ReportOptions& options) {
  finish_report([&] {
    UnitRecord copy = unit;
    write_report(copy, options);
  });
}

}  // namespace qm
