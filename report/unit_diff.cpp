/*
 * Compares two unit records in two ways: field by field as stored, and by the figures computed
 * from each record. Both records are first flattened into lists of the same order, so that entry i
 * of one is the same field as entry i of the other, and just the unequal pairs are kept. The text
 * and JSON writers then walk the finished lists, members before figures, and compare nothing
 * themselves.
 */
#include "report/unit_diff.h"

#include <array>
#include <type_traits>

#include "report/figures.h"
#include "report/member_words.h"
#include "sjis/escaped_name.h"
#include "sjis/format.h"
#include "sjis/literal.h"

namespace qm {
namespace {

// Each field's value in file order, with where it stands.
std::vector<MemberDifference> fields_of(const UnitRecord& unit) {
  std::vector<MemberDifference> fields;
  for_each_unit_field(unit, [&](const FieldInfo& info, const auto& member) {
    using T = std::remove_cvref_t<decltype(member)>;
    // Just the half that fits the member's type is set; the other keeps its default in both units,
    // so that the == of DiffValue comes down to the value that counts.
    DiffValue value;
    if constexpr (std::is_same_v<T, Text>) {
      value.text = true;
      value.string = member;
    } else if constexpr (std::is_same_v<T, DroppedField>) {
      // Left out by type and not by value, so both units skip the same fields and their lists stay
      // in step.
      return;
    } else {
      value.number = member;
    }
    // The value goes into a, whichever unit is read; b stays empty until unit_differences pairs
    // the two lists.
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
    // The name counts from 0 as the array does, the label from 1: k = 2 gives
    // "weapons[2].hit_taken" beside 武器3 被.
    const std::string slot = "weapons[" + std::to_string(k) + "].";
    const std::string label = format("武器%d "_sj.c_str(), k + 1);
    add_figure(d, slot + "hit_taken", label + "被"_sj.str(), x.detailed_hit_taken,
               y.detailed_hit_taken);
    // A weapon without a shield value counts as 0, so none against 0 is no difference.
    add_figure(d, slot + "defense", label + "盾"_sj.str(), x.shield_value.value_or(0),
               y.shield_value.value_or(0));
  }
  add_figure(d, "defense", "総合防御率"_sj, a.detailed_totals.defense, b.detailed_totals.defense);
  add_figure(d, "hit_taken", "総合被弾率"_sj, a.detailed_totals.hit_taken,
             b.detailed_totals.hit_taken);
}

void append_value(std::string& text, const DiffValue& v) {
  // The flag decides, not the string: a number's string is absent too, and would come out as
  // (null) if that were asked first.
  if (!v.text) {
    text += format("%lld", static_cast<long long>(v.number));
  } else if (!v.string) {
    // Without quotes, so that an absent text is not taken for a name that reads (null).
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

UnitDifferences unit_differences(const UnitRecord& a, const UnitRecord& b) {
  UnitDifferences d;
  std::vector<MemberDifference> fields = fields_of(a);
  std::vector<MemberDifference> others = fields_of(b);
  for (std::size_t i = 0; i < fields.size() && i < others.size(); ++i) {
    if (fields[i].a == others[i].a) continue;
    fields[i].b = others[i].a;
    d.members.push_back(std::move(fields[i]));
  }
  // Computed from the whole records, not from the members found above, so members may differ while
  // no figure does.
  add_figures(d, compute_figures(a), compute_figures(b));
  return d;
}

std::string differences_text(const UnitDifferences& differences) {
  std::string text;
  for (const MemberDifference& m : differences.members) {
    text += format("%d:%d ", m.field.line, m.field.position);
    // A member without a label gets no blank for it either, or two would stand in a row after the
    // position.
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
    // Written even when empty, unlike in the text, so that the member objects all have the same
    // keys.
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
  // The newline is added once the finished object has left the writer, so it stands outside the
  // JSON and ends the line.
  std::string text = json.take();
  text += '\n';
  return text;
}

}  // namespace qm
