// The one-character codes of the weapons tables' band columns: nine hit
// and nine penetration bands a weapon, each shown as a single column.
#pragma once

#include <cstdint>
#include <string>

#include "unitfile/unit_record.h"

namespace qm {

// 0 to 9 as the digits, 10 to 35 as 'A' to 'Z', anything larger as 'Z'.
// Below 0 the digit rule goes on ('/' for -1, '.' for -2); from -48 on it
// would give a zero byte or a byte above 127, so those values show '?'.
char band_code(std::int16_t value);

// A hit band as the tables show it: raised by a tenth of the weapon's hit
// bonus, except that a band of 0 stays 0.
std::int16_t hit_band(std::int16_t hit, std::int16_t hit_bonus);

// The nine codes of the slot's hit bands, bonus included.
void append_hit_codes(std::string& row, const WeaponSlot& slot);

// The nine codes of the slot's penetration bands, which get no bonus.
void append_penetration_codes(std::string& row, const WeaponSlot& slot);

}  // namespace qm
