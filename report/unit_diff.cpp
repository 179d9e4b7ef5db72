#include "report/unit_diff.h"

#include <array>
#include <type_traits>

#include "report/figures.h"
#include "sjis/escaped_name.h"
#include "sjis/format.h"
#include "sjis/literal.h"

namespace qm {
namespace {

struct Label {
  std::string_view member;
  std::string_view label;  // Shift-JIS
};

// The report's words for the members it shows: its section's label, and
// the value's own where the section shows several.
constexpr std::array kRecordLabels = {
    Label{"mech_price", "機体 価格"_sj},
    Label{"cash", "ＱＭ開発資金 所持金"_sj},
    Label{"pilot_name", "ドーラー"_sj},
    Label{"pilot_age", "ドーラー 年齢"_sj},
    Label{"pilot_gender", "ドーラー 性別"_sj},
    Label{"pilot_hit", "総合命中修正 ドーラー"_sj},
    Label{"pilot_evade", "総合回避修正 ドーラー"_sj},
    Label{"pilot_escape", "総合脱出修正 ドーラー"_sj},
    Label{"wins", "戦績 勝"_sj},
    Label{"battles", "戦績 戦"_sj},
    Label{"kills", "戦績 体破壊"_sj},
    Label{"frame_name", "フレーム"_sj},
    Label{"frame_evade", "総合回避修正 フレーム"_sj},
    Label{"frame_weight", "機体重量 FRAME"_sj},
    Label{"head_durability", "耐久値 頭部"_sj},
    Label{"arm_durability", "耐久値 腕部"_sj},
    Label{"leg_durability", "耐久値 脚部"_sj},
    Label{"torso_durability", "耐久値 胴部"_sj},
    Label{"computer_name", "コンピュータ"_sj},
    Label{"computer_level", "コンピュータ レベル"_sj},
    Label{"computer_weight", "機体重量 コンピュータ"_sj},
    Label{"md_name", "Ｍ  Ｄ"_sj},
    Label{"md_attack", "Ｍ  Ｄ 命中"_sj},
    Label{"md_defense", "Ｍ  Ｄ 回避"_sj},
    Label{"engine_name", "エンジン"_sj},
    Label{"engine_weight", "機体重量 ENGIN"_sj},
    Label{"engine_output", "反応性能 ENGIN"_sj},
    Label{"armor_head", "装甲 頭部"_sj},
    Label{"armor_torso", "装甲 胴部"_sj},
    Label{"armor_right_arm", "装甲 右腕"_sj},
    Label{"armor_left_arm", "装甲 左腕"_sj},
    Label{"armor_right_leg", "装甲 右脚"_sj},
    Label{"armor_left_leg", "装甲 左脚"_sj},
    Label{"armor_unit_weight", "機体重量 ARMOR"_sj},
    Label{"sensor_name", "センサー"_sj},
    Label{"sensor_weight", "機体重量 SENSO"_sj},
    Label{"sensor_attack", "センサー 命中"_sj},
    Label{"sensor_defense", "センサー 回避"_sj},
    Label{"thruster_name", "推進機"_sj},
    Label{"thruster_bonus", "移動力 MOVER"_sj},
    Label{"mover_hit", "推進機 命中"_sj},
    Label{"mover_evade", "推進機 回避"_sj},
    Label{"mover_weight", "機体重量 MOVER"_sj},
    Label{"escape_pod_name", "脱出機"_sj},
    Label{"escape_pod_bonus", "総合脱出修正 脱出機"_sj},
    Label{"escape_pod_weight", "機体重量 ESCAP"_sj},
    Label{"plan_defensive_move", "基本行動計画 防御移動"_sj},
    Label{"plan_offensive_move", "基本行動計画 攻撃移動"_sj},
    Label{"plan_static_attack", "基本行動計画 静止攻撃"_sj},
    Label{"amplifier_name", "反応増幅装置"_sj},
    Label{"amplifier_bonus", "反応増幅装置 修正"_sj},
    Label{"turbo_weight", "機体重量 TURBO"_sj},
    Label{"mech_name", "機体"_sj},
    Label{"mechanic_name", "メカニック"_sj},
    Label{"mechanic_level", "メカニック Level"_sj},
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

template <std::size_t N>
std::string_view label_of(const std::array<Label, N>& labels, std::string_view member) {
  for (const Label& l : labels) {
    if (l.member == member) return l.label;
  }
  return {};
}

// Each field's value in file order, with where it stands.
std::vector<MemberDifference> fields_of(const UnitRecord& unit) {
  std::vector<MemberDifference> fields;
  for_each_unit_field(unit, [&](const FieldInfo& info, const auto& member) {
    using T = std::remove_cvref_t<decltype(member)>;
    DiffValue value;
    if constexpr (std::is_same_v<T, Text>) {
      value.text = true;
      value.string = member;
    } else if constexpr (std::is_same_v<T, DroppedField>) {
      return;
    } else {
      value.number = member;
    }
    fields.push_back(MemberDifference{info, value, {}});
  });
  return fields;
}

void add_figure(UnitDifferences& d, std::string name, std::string_view label, std::int64_t a,
                std::int64_t b) {
  if (a != b) d.figures.push_back(FigureDifference{std::move(name), std::string(label), a, b});
}

void add_figures(UnitDifferences& d, const Figures& a, const Figures& b) {
  add_figure(d, "weight", "重量"_sj, a.total_weight, b.total_weight);
  add_figure(d, "reaction", "反応"_sj, a.reaction, b.reaction);
  add_figure(d, "movement", "移動"_sj, a.movement, b.movement);
  add_figure(d, "at", "AT", a.action.hit, b.action.hit);
  add_figure(d, "df", "DF", a.action.evasion, b.action.evasion);
  add_figure(d, "esc", "ESC", a.action.escape, b.action.escape);
  add_figure(d, "funds", "資金"_sj, a.funds, b.funds);
  for (int k = 0; k < kWeaponSlots; ++k) {
    const WeaponFigures& x = a.weapons[static_cast<std::size_t>(k)];
    const WeaponFigures& y = b.weapons[static_cast<std::size_t>(k)];
    const std::string slot = "weapons[" + std::to_string(k) + "].";
    const std::string label = format("武器%d "_sj.c_str(), k + 1);
    add_figure(d, slot + "hit_taken", label + "被"_sj.str(), x.detailed_hit_taken,
               y.detailed_hit_taken);
    add_figure(d, slot + "defense", label + "盾"_sj.str(), x.shield_value.value_or(0),
               y.shield_value.value_or(0));
  }
  add_figure(d, "defense", "総合防御率"_sj, a.detailed_totals.defense, b.detailed_totals.defense);
  add_figure(d, "hit_taken", "総合被弾率"_sj, a.detailed_totals.hit_taken,
             b.detailed_totals.hit_taken);
}

void append_value(std::string& text, const DiffValue& v) {
  if (!v.text) {
    text += format("%lld", static_cast<long long>(v.number));
  } else if (!v.string) {
    text += "(null)";
  } else {
    text += '"';
    append_escaped_name(text, *v.string);
    text += '"';
  }
}

void json_value(JsonWriter& json, const DiffValue& v) {
  if (v.text) {
    json.text(v.string);
  } else {
    json.number(v.number);
  }
}

}  // namespace

std::string member_label(const FieldInfo& field) {
  if (field.slot < 0) return std::string(label_of(kRecordLabels, field.member));
  std::string_view own = label_of(kSlotLabels, field.member);
  if (own.empty()) return {};
  // The melee slots are the report's attacks after the six weapons.
  const bool weapon = field.slot < kWeaponSlots;
  std::string label = format(weapon ? "武器%d "_sj.c_str() : "格闘%d "_sj.c_str(),
                             weapon ? field.slot + 1 : field.slot - kWeaponSlots + 1);
  label += own;
  if (field.index >= 0) label += format("[%d]", field.index + 1);
  return label;
}

UnitDifferences unit_differences(const UnitRecord& a, const UnitRecord& b) {
  UnitDifferences d;
  std::vector<MemberDifference> fields = fields_of(a);
  std::vector<MemberDifference> others = fields_of(b);
  for (std::size_t i = 0; i < fields.size() && i < others.size(); ++i) {
    if (fields[i].a == others[i].a) continue;
    fields[i].b = others[i].a;
    d.members.push_back(std::move(fields[i]));
  }
  add_figures(d, compute_figures(a), compute_figures(b));
  return d;
}

std::string differences_text(const UnitDifferences& differences) {
  std::string text;
  for (const MemberDifference& m : differences.members) {
    text += format("%d:%d ", m.field.line, m.field.position);
    if (std::string label = member_label(m.field); !label.empty()) text += label + " ";
    text += member_name(m.field) + ": ";
    append_value(text, m.a);
    text += " → "_sj;
    append_value(text, m.b);
    text += '\n';
  }
  for (const FigureDifference& f : differences.figures) {
    text += f.label + " " + f.name + ": ";
    text += format("%lld", static_cast<long long>(f.a));
    text += " → "_sj;
    text += format("%lld", static_cast<long long>(f.b));
    text += '\n';
  }
  return text;
}

std::string differences_json(JsonWriter& json, std::string_view file_a, std::string_view file_b,
                             const UnitDifferences& differences) {
  json.begin_object();
  json.key("a");
  json.file_name(file_a);
  json.key("b");
  json.file_name(file_b);
  json.key("members");
  json.begin_array();
  for (const MemberDifference& m : differences.members) {
    json.begin_object();
    json.key("member");
    json.string(member_name(m.field));
    json.key("label");
    json.string(member_label(m.field));
    json.key("line");
    json.number(m.field.line);
    json.key("field");
    json.number(m.field.position);
    json.key("a");
    json_value(json, m.a);
    json.key("b");
    json_value(json, m.b);
    json.end_object();
  }
  json.end_array();
  json.key("figures");
  json.begin_array();
  for (const FigureDifference& f : differences.figures) {
    json.begin_object();
    json.key("name");
    json.string(f.name);
    json.key("label");
    json.string(f.label);
    json.key("a");
    json.number(f.a);
    json.key("b");
    json.number(f.b);
    json.end_object();
  }
  json.end_array();
  json.end_object();
  std::string text = json.take();
  text += '\n';
  return text;
}

}  // namespace qm
