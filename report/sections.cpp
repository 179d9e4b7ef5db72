/*
 * Ties an option letter to a level in ReportOptions and to the function that prints at that level,
 * in one constant table. Callers take the table whole, as a span in printing order, or look up one
 * entry by its letter. The table lasts as long as the program, so the span and the pointers into
 * it stay valid.
 */
#include "report/sections.h"

#include <array>

#include "report/section.h"
#include "sjis/messages.h"

namespace qm {
namespace {

constexpr std::array<Section, 6> kSections = {{
    {'D', N_("pilot"), &ReportOptions::pilot_detail, print_pilot_section,
     N_("1 name, age and battle record, 2 also the rates")},
    {'M', N_("mechanic and funds"), &ReportOptions::mechanic_detail, print_mechanic_section,
     N_("1 or more shows them")},
    {'G', N_("body"), &ReportOptions::body_detail, print_body_section,
     N_("1 weight, reaction and movement on one line,\n"
        "2 each broken down into its terms")},
    {'A', N_("action"), &ReportOptions::action_detail, print_action_section,
     N_("1 the hit, evasion and escape totals,\n"
        "2 each total with its terms")},
    {'E', N_("equipment"), &ReportOptions::equipment_detail, print_equipment_section,
     N_("1 or more shows it")},
    {'W', N_("weapons"), &ReportOptions::weapons_detail, print_weapons_section,
     N_("1 compact table, 2 detailed table")},
}};

}  // namespace

std::span<const Section> report_sections() { return kSections; }

const Section* section_of_letter(char letter) {
  // The table's letters are upper case, so 'd' becomes 'D' before the search; a digit or a sign
  // passes unchanged and finds nothing.
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  for (const Section& s : kSections) {
    if (s.letter == letter) return &s;
  }
  return nullptr;
}

}  // namespace qm
