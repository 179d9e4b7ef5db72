// Unit files made for tests, in families: well-formed units as the game
// writes them, the same with absent texts (empty fields), adversarial ones
// with a hostile field here and there, and the sample units with random
// bytes changed. The series of each family is fixed.
#pragma once

#include <cstdint>
#include <string>

namespace qm::test {

enum class UnitFamily { kWellFormed, kAbsentTexts, kAdversarial, kMutated };

inline constexpr UnitFamily kUnitFamilies[] = {UnitFamily::kWellFormed, UnitFamily::kAbsentTexts,
                                               UnitFamily::kAdversarial, UnitFamily::kMutated};

// The index-th file of the family, as bytes.
std::string generated_unit_file(UnitFamily family, std::uint32_t index);

}  // namespace qm::test
