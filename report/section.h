// What every section of the report is, and the six sections. A section
// is a function of the unit as loaded, its figures (report/figures.h), the
// section's level (1 or 2: the report leaves a section out at 0 and gives
// 2 for anything above) and where it writes. A section that leaves out an
// item because memory ran out for it tells memory, and goes on; any other
// bad_alloc is let through to the report, which ends there. The table of
// report/sections.h lists them in the report's order.
#pragma once

#include <cstdint>

#include "platform/out_of_memory.h"
#include "platform/sink.h"
#include "report/figures.h"
#include "unitfile/unit_record.h"

namespace qm {

using PrintSection = void (*)(const UnitRecord& unit, const Figures& figures, std::int16_t level,
                              Sink& out, OutOfMemory& memory);

// The pilot's lines of the report: name, age and gender, the battle
// record and, at level 2 or more, the win and destruction rates.
// Nothing is printed below level 1.
void print_pilot_section(const UnitRecord& unit, const Figures& figures, std::int16_t level,
                         Sink& out, OutOfMemory& memory);

// The mechanic's line of the report, with the level and the control
// modifier it gives, and the unit's development funds.
// Every level from 1 up prints the same.
void print_mechanic_section(const UnitRecord& unit, const Figures& figures, std::int16_t level,
                            Sink& out, OutOfMemory& memory);

// The body's lines of the report: name and price, frame, engine,
// durability and armour, then weight, reaction and movement (one summary
// line at level 1, every term of the three at level 2 or more).
// Nothing is printed below level 1.
void print_body_section(const UnitRecord& unit, const Figures& figures, std::int16_t level,
                        Sink& out, OutOfMemory& memory);

// The action lines of the report: the total modifiers to hit, to evade and
// to escape (one line at level 1, every term at level 2 or more), and the
// pilot's action plan.
// Nothing is printed below level 1.
void print_action_section(const UnitRecord& unit, const Figures& figures, std::int16_t level,
                          Sink& out, OutOfMemory& memory);

// The equipment lines of the report: computer, MD unit, reaction
// amplifier, thruster, sensor and escape pod, two to a line, each with its
// values in brackets.
// Every level from 1 up prints the same; nothing is printed below 1.
void print_equipment_section(const UnitRecord& unit, const Figures& figures, std::int16_t level,
                             Sink& out, OutOfMemory& memory);

// The weapons section of the report: the compact table at level 1, the
// detailed one at level 2.
// Nothing is printed below level 1.
void print_weapons_section(const UnitRecord& unit, const Figures& figures, std::int16_t level,
                           Sink& out, OutOfMemory& memory);

}  // namespace qm
