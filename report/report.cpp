#include "report/report.h"

#include <algorithm>
#include <new>
#include <string>

#include "platform/out_of_memory.h"
#include "platform/output.h"
#include "report/action_section.h"
#include "report/body_section.h"
#include "report/derived_values.h"
#include "report/equipment_section.h"
#include "report/mechanic_section.h"
#include "report/pilot_section.h"
#include "report/weapons_compact.h"
#include "report/weapons_detailed.h"

namespace qm {
namespace {

// A section's level: 0 or less switches it off, 3 or more acts as 2.
std::int16_t section_level(std::int16_t level) {
  return static_cast<std::int16_t>(std::clamp<int>(level, 0, 2));
}

void write_separator() { out().write(std::string(79, '-') + "\n"); }

void write_report(const UnitRecord& unit, const ReportOptions& options) {
  // The sections read a copy that holds the computed total weight,
  // reaction and movement in place of the file's; the caller's record
  // stays exactly as it was loaded.
  UnitRecord working = unit;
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

}  // namespace

void print_report(const UnitRecord& unit, const ReportOptions& options) {
  try {
    write_report(unit, options);
  } catch (const std::bad_alloc&) {
    // The report stops where memory ran out, without its closing
    // separator; what was written stays written, and the run goes on with
    // the next file. report_out_of_memory flushes standard output first.
    report_out_of_memory();
    return;
  }
  out().flush();
}

}  // namespace qm
