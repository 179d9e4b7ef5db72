// The sections of the report, in the order they are printed: one entry a
// section, with the option letter that sets its level (/D2 or -d2), its
// name, the member of ReportOptions that holds the level, the function
// that prints it and what its levels show. The report, the option reader,
// the help text and the web page's level controls all read this table; a
// test holds the manual page to it.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "report/report_options.h"
#include "report/section.h"

namespace qm {

struct Section {
  char letter;                         // upper case; the option takes either case
  std::string_view name;               // what the section shows, in a word or two
  std::int16_t ReportOptions::*level;  // 1 unless set; 0 or less leaves it out
  PrintSection print;
  // What the levels show, as --help writes it after "  /Dn   NAME: "; a
  // line break in it goes on under the name.
  std::string_view help;
};

std::span<const Section> report_sections();

// The section an option letter sets, in either case; null for any other.
const Section* section_of_letter(char letter);

}  // namespace qm
