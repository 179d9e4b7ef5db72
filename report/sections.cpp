#include "report/sections.h"

#include <array>

#include "report/section.h"

namespace qm {
namespace {

constexpr std::array<Section, 6> kSections = {{
    {'D', "pilot", &ReportOptions::pilot_detail, print_pilot_section,
     "1 name, age and battle record, 2 also the rates"},
    {'M', "mechanic and funds", &ReportOptions::mechanic_detail, print_mechanic_section,
     "1 or more shows them"},
    {'G', "body", &ReportOptions::body_detail, print_body_section,
     "1 weight, reaction and movement on one line,\n"
     "2 each broken down into its terms"},
    {'A', "action", &ReportOptions::action_detail, print_action_section,
     "1 the hit, evasion and escape totals,\n"
     "2 each total with its terms"},
    {'E', "equipment", &ReportOptions::equipment_detail, print_equipment_section,
     "1 or more shows it"},
    {'W', "weapons", &ReportOptions::weapons_detail, print_weapons_section,
     "1 compact table, 2 detailed table"},
}};

}  // namespace

std::span<const Section> report_sections() { return kSections; }

const Section* section_of_letter(char letter) {
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  for (const Section& s : kSections) {
    if (s.letter == letter) return &s;
  }
  return nullptr;
}

}  // namespace qm
