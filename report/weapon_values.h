// The formulas behind each weapon slot's figures (report/figures.h), which
// the weapons tables and JSON show. All arithmetic keeps 16 bits and
// divides toward zero.
#pragma once

#include <cstdint>
#include <string_view>

#include "sjis/literal.h"
#include "unitfile/unit_record.h"

namespace qm {

// Attribute characters with a meaning for the tables.
inline constexpr std::string_view kPreciseMark = "精"_sj;  // shield value +30
inline constexpr std::string_view kParryMark = "受"_sj;    // parries: hit taken doubles
inline constexpr std::string_view kShieldMark = "盾"_sj;   // a shield
inline constexpr std::string_view kFlowMark = "流"_sj;     // shows the flow value

// Which of those characters a slot's attributes hold, found in one pass
// over them. Characters are compared whole, so a trail byte never matches;
// absent attributes hold none.
struct AttributeMarks {
  bool precise = false;
  bool parry = false;
  bool shield = false;
  bool flow = false;
  // 重L applies: any of Ｍ, Ｒ and Ｇ, or both 白 and 投 anywhere.
  bool low_weight = false;
  int thrusts = 0;  // 推, each of which adds to the movement
};

AttributeMarks attribute_marks(const WeaponSlot& slot);

// The evasion a 流 weapon works with: 3 x computer level + reaction / 4 +
// the pilot's evasion + the MD's defence + 5, with the computed reaction.
// The same for every slot.
std::int16_t flow_value(const UnitRecord& unit, std::int16_t reaction);

// The defence a shield weapon works with: 3 x computer level + 30 +
// reaction / 4 + md_level_bonus + the pilot's evasion + the MD's defence,
// and 30 more when the slot is marked 精.
std::int16_t shield_value(const UnitRecord& unit, const AttributeMarks& marks,
                          std::int16_t reaction, std::int16_t md_level_bonus);

// 被 in the detailed table: guard, doubled for 受, and that halved for 盾
// (so with both marks it is the guard again).
std::int16_t detailed_hit_taken(const WeaponSlot& slot, const AttributeMarks& marks);

// 被 in the compact table: guard / 2 for 盾 whether or not 受 is there too,
// else 2 x guard for 受, else guard.
std::int16_t compact_hit_taken(const WeaponSlot& slot, const AttributeMarks& marks);

// 重L: a quarter of the weight.
std::int16_t low_weight(const WeaponSlot& slot);

}  // namespace qm
