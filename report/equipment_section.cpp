#include "report/equipment_section.h"

#include <optional>
#include <string>
#include <string_view>

#include "sjis/format.h"
#include "sjis/fit.h"
#include "sjis/literal.h"
#include "sjis/strings.h"

namespace qm {
namespace {

// Each item takes its caption and then, at width 24, its name and label;
// a left-hand item fills 25 columns, so the right-hand captions line up.
void print_item(Sink& out, std::string_view caption, std::string_view name,
                const std::string& label, bool ends_line) {
  out.write(caption);
  std::string item;
  append_labelled(item, label, 24, name, ends_line);
  out.write(item);
}

// The member's own name, or the fixed text that stands for an absent or
// empty one.
std::string_view name_or(const Text& name, std::string_view replacement) {
  return text_or_empty(name).empty() ? replacement : std::string_view(*name);
}

}  // namespace

void print_equipment_section(const UnitRecord& u, const Figures&, std::int16_t level, Sink& out,
                             OutOfMemory& memory) {
  if (level < 1) return;

  // The computer's name loses its trailing blanks, so the label follows
  // its last visible character; an absent or empty name stays empty. When
  // memory runs out for the trimmed copy (already reported), the item is
  // left out and the MD unit starts the line.
  std::optional<std::string> computer =
      trim_trailing_blanks(text_or_empty(u.computer_name), &memory);
  if (computer) {
    print_item(out, "コンピュータ："_sj, *computer, format("Level %d", u.computer_level), false);
  }
  print_item(out, "Ｍ  Ｄ："_sj, name_or(u.md_name, "なし"_sj),
             format("at %d/df %d", u.md_attack, u.md_defense), true);

  print_item(out, "反応増幅装置："_sj, name_or(u.amplifier_name, "無"_sj),
             format("+%d%%", u.amplifier_bonus), false);
  print_item(out, "推進機："_sj, name_or(u.thruster_name, "無"_sj), format("+%d", u.thruster_bonus),
             true);

  print_item(out, "センサー    ："_sj, name_or(u.sensor_name, "カメラアイ"_sj),
             format("at %d/df %d", u.sensor_attack, u.sensor_defense), false);
  print_item(out, "脱出機："_sj, name_or(u.escape_pod_name, "命しらず"_sj),
             format("+%d%%", u.escape_pod_bonus), true);

  out.write("\n");
}

}  // namespace qm
