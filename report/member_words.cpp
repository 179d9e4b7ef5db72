/*
 * Gives each member of the unit file two texts: a label in the report's wording and the group it
 * belongs to. Members of the record are found by name in kRecordWords, which holds label and part
 * side by side; slot members combine a heading from kSlotLabels with their slot number. The labels
 * are Shift-JIS, while the group names are UTF-8, so the two must not be joined without
 * conversion. All lookups are linear searches over constant tables, and a name that is not found
 * gives an empty text.
 */
#include "report/member_words.h"

#include <array>
#include <string_view>

#include "sjis/format.h"
#include "sjis/literal.h"

namespace qm {
namespace {

// The parts of the report a member of the record belongs to, in the
// report's order; kPartNames holds their names in the same order.
enum class Part {
  // The values count up from 0 without gaps because member_group uses them as indexes into
  // kPartNames.
  kPilot,
  kMechanic,
  kFunds,
  kMech,
  kFrame,
  kEngine,
  kArmour,
  kComputer,
  kMd,
  kSensor,
  kThruster,
  kAmplifier,
  kEscapePod,
  kPlan
};

// A new part needs its name at the same position here and the size raised. The compiler rejects
// too many names, but too few would leave empty ones at the end, and swapped ones would go
// unnoticed.
constexpr std::array<std::string_view, 14> kPartNames = {
    "パイロット・戦績", "メカニック",   "ＱＭ開発資金", "機体",         "フレーム",
    "エンジン",         "装甲",         "コンピュータ", "Ｍ  Ｄ",       "センサー",
    "推進機",           "反応増幅装置", "脱出機",       "基本行動計画",
};

// One row serves both lookups: member_label reads the label, member_group the part. An empty label
// therefore still leaves the member in a group, as with total_weight, which belongs to 機体.
struct Word {
  std::string_view member;
  std::string_view label;  // Shift-JIS; empty where the report does not show it
  Part part;
};

// Every member of the record, by part: its section's label, and the
// value's own where the section shows several.
constexpr std::array kRecordWords = {
    Word{"pilot_name", "ドーラー"_sj, Part::kPilot},
    Word{"pilot_age", "ドーラー 年齢"_sj, Part::kPilot},
    Word{"pilot_gender", "ドーラー 性別"_sj, Part::kPilot},
    Word{"pilot_hit", "総合命中修正 ドーラー"_sj, Part::kPilot},
    Word{"pilot_evade", "総合回避修正 ドーラー"_sj, Part::kPilot},
    Word{"pilot_escape", "総合脱出修正 ドーラー"_sj, Part::kPilot},
    Word{"battles", "戦績 戦"_sj, Part::kPilot},
    Word{"wins", "戦績 勝"_sj, Part::kPilot},
    Word{"kills", "戦績 体破壊"_sj, Part::kPilot},
    Word{"mechanic_name", "メカニック"_sj, Part::kMechanic},
    Word{"mechanic_level", "メカニック Level"_sj, Part::kMechanic},
    Word{"cash", "ＱＭ開発資金 所持金"_sj, Part::kFunds},
    Word{"mech_name", "機体"_sj, Part::kMech},
    Word{"mech_price", "機体 価格"_sj, Part::kMech},
    Word{"total_weight", "", Part::kMech},
    Word{"reaction", "", Part::kMech},
    Word{"movement", "", Part::kMech},
    Word{"frame_name", "フレーム"_sj, Part::kFrame},
    Word{"frame_evade", "総合回避修正 フレーム"_sj, Part::kFrame},
    Word{"frame_weight", "機体重量 FRAME"_sj, Part::kFrame},
    Word{"head_durability", "耐久値 頭部"_sj, Part::kFrame},
    Word{"torso_durability", "耐久値 胴部"_sj, Part::kFrame},
    Word{"arm_durability", "耐久値 腕部"_sj, Part::kFrame},
    Word{"leg_durability", "耐久値 脚部"_sj, Part::kFrame},
    Word{"engine_name", "エンジン"_sj, Part::kEngine},
    Word{"engine_weight", "機体重量 ENGIN"_sj, Part::kEngine},
    Word{"engine_output", "反応性能 ENGIN"_sj, Part::kEngine},
    Word{"armor_head", "装甲 頭部"_sj, Part::kArmour},
    Word{"armor_torso", "装甲 胴部"_sj, Part::kArmour},
    Word{"armor_right_arm", "装甲 右腕"_sj, Part::kArmour},
    Word{"armor_left_arm", "装甲 左腕"_sj, Part::kArmour},
    Word{"armor_right_leg", "装甲 右脚"_sj, Part::kArmour},
    Word{"armor_left_leg", "装甲 左脚"_sj, Part::kArmour},
    Word{"armor_unit_weight", "機体重量 ARMOR"_sj, Part::kArmour},
    Word{"computer_name", "コンピュータ"_sj, Part::kComputer},
    Word{"computer_level", "コンピュータ レベル"_sj, Part::kComputer},
    Word{"computer_weight", "機体重量 コンピュータ"_sj, Part::kComputer},
    Word{"md_name", "Ｍ  Ｄ"_sj, Part::kMd},
    Word{"md_attack", "Ｍ  Ｄ 命中"_sj, Part::kMd},
    Word{"md_defense", "Ｍ  Ｄ 回避"_sj, Part::kMd},
    Word{"sensor_name", "センサー"_sj, Part::kSensor},
    Word{"sensor_weight", "機体重量 SENSO"_sj, Part::kSensor},
    Word{"sensor_attack", "センサー 命中"_sj, Part::kSensor},
    Word{"sensor_defense", "センサー 回避"_sj, Part::kSensor},
    Word{"thruster_name", "推進機"_sj, Part::kThruster},
    Word{"thruster_bonus", "移動力 MOVER"_sj, Part::kThruster},
    Word{"mover_hit", "推進機 命中"_sj, Part::kThruster},
    Word{"mover_evade", "推進機 回避"_sj, Part::kThruster},
    Word{"mover_weight", "機体重量 MOVER"_sj, Part::kThruster},
    Word{"amplifier_name", "反応増幅装置"_sj, Part::kAmplifier},
    Word{"amplifier_bonus", "反応増幅装置 修正"_sj, Part::kAmplifier},
    Word{"turbo_weight", "機体重量 TURBO"_sj, Part::kAmplifier},
    Word{"escape_pod_name", "脱出機"_sj, Part::kEscapePod},
    Word{"escape_pod_bonus", "総合脱出修正 脱出機"_sj, Part::kEscapePod},
    Word{"escape_pod_weight", "機体重量 ESCAP"_sj, Part::kEscapePod},
    Word{"plan_defensive_move", "基本行動計画 防御移動"_sj, Part::kPlan},
    Word{"plan_offensive_move", "基本行動計画 攻撃移動"_sj, Part::kPlan},
    Word{"plan_static_attack", "基本行動計画 静止攻撃"_sj, Part::kPlan},
};

// Slot members need no part, since their group follows from the slot number.
struct Label {
  std::string_view member;
  std::string_view label;  // Shift-JIS
};

// A weapon slot's members as the weapons tables head them.
constexpr std::array kSlotLabels = {
    Label{"name", "名称"_sj},     Label{"mount", "箇所"_sj},   Label{"attributes", "属性"_sj},
    Label{"uses", "使"_sj},       Label{"hit", "命中"_sj},     Label{"penetration", "貫通力"_sj},
    Label{"breakage", "破損"_sj}, Label{"attack", "攻撃"_sj},  Label{"rounds", "回"_sj},
    Label{"guard", "防御"_sj},    Label{"bc", "BC"},           Label{"weight", "重"_sj},
    Label{"price", "価格"_sj},    Label{"hit_bonus", "目"_sj}, Label{"ammo", "弾"_sj},
    Label{"aim", "照準"_sj},
};

// One table serves weapon and melee slots alike. Empty means the member has no heading, which
// member_label takes as having no label at all.
std::string_view slot_label(std::string_view member) {
  for (const Label& l : kSlotLabels) {
    if (l.member == member) return l.label;
  }
  return {};
}

// The pointer leads into the constant table, so it stays valid; null means no row has that name.
const Word* record_word(std::string_view member) {
  for (const Word& word : kRecordWords) {
    if (word.member == member) return &word;
  }
  return nullptr;
}

// Numbers each kind of slot from 1: slot 0 is 武器1, and slot kWeaponSlots starts again at 格闘1. The
// result is UTF-8, unlike the similar prefix that member_label builds.
std::string slot_group(int slot) {
  const bool weapon = slot < kWeaponSlots;
  return std::string(weapon ? "武器" : "格闘") +
         std::to_string(weapon ? slot + 1 : slot - kWeaponSlots + 1);
}

}  // namespace

// Empty both for a member that no table knows and for one the report does not show, so a caller
// cannot tell the two apart by the label.
std::string member_label(const FieldInfo& field) {
  // A negative slot marks a member of the record itself.
  if (field.slot < 0) {
    const Word* word = record_word(field.member);
    return word ? std::string(word->label) : std::string();
  }
  std::string_view own = slot_label(field.member);
  // Tested before the prefix is built, so an unknown member does not come out as a bare slot
  // number.
  if (own.empty()) return {};
  // The melee slots are the report's attacks after the six weapons.
  const bool weapon = field.slot < kWeaponSlots;
  // Slot 2 with the member "hit" gives "武器3 " here and "武器3 命中" once the heading is added.
  std::string label = format(weapon ? "武器%d "_sj.c_str() : "格闘%d "_sj.c_str(),
                             weapon ? field.slot + 1 : field.slot - kWeaponSlots + 1);
  label += own;
  // A negative index means the member is not one of several values; otherwise the index is shown
  // from 1, so index 0 prints as [1].
  if (field.index >= 0) label += format("[%d]", field.index + 1);
  return label;
}

std::string member_group(const FieldInfo& field) {
  // Comes first, so the dropped field has no group whatever its slot or name.
  if (field.letter == '*') return {};
  if (field.slot >= 0) return slot_group(field.slot);
  // The game leaves them empty; the file holds them all the same.
  if (field.member.starts_with("spare_")) return "予備";
  const Word* word = record_word(field.member);
  // "cash" has the part kFunds, whose value 2 picks the third name, ＱＭ開発資金.
  return word ? std::string(kPartNames[static_cast<std::size_t>(word->part)]) : std::string();
}

const std::vector<std::string>& member_group_order() {
  // The lambda runs once, on the first call; later calls return the same list.
  static const std::vector<std::string> order = [] {
    std::vector<std::string> names(kPartNames.begin(), kPartNames.end());
    // Uses slot_group, as member_group does, so each slot's heading matches its entry in this
    // list.
    for (int k = 0; k < kSlots; ++k) names.push_back(slot_group(k));
    names.emplace_back("予備");
    return names;
  }();
  return order;
}

}  // namespace qm
