// Report levels for tests, set by section letter through the table of
// report/sections.h, never by position: a section added to the table
// takes its place in every test at once.
//
//   only_section('W', 2)          the weapons at 2, every other section off
//   with_sections({{'W', 0}})     the weapons off, the others at their defaults
//   with_sections({}, 2)          every section at 2
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <utility>

#include "report/report_options.h"
#include "report/sections.h"

namespace qm::test {

using SectionLevel = std::pair<char, std::int16_t>;

// Each section named at its level, every other at `others`, or at its
// default without them.
inline ReportOptions with_sections(std::initializer_list<SectionLevel> named,
                                   std::optional<std::int16_t> others = std::nullopt) {
  ReportOptions options;
  if (others) {
    for (const Section& section : report_sections()) options.*section.level = *others;
  }
  for (const auto& [letter, level] : named) options.*section_of_letter(letter)->level = level;
  return options;
}

inline ReportOptions only_section(char letter, std::int16_t level = 1) {
  return with_sections({{letter, level}}, 0);
}

}  // namespace qm::test
