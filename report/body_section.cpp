#include "report/body_section.h"

#include <string>

#include "sjis/format.h"
#include "report/printf_text.h"
#include "sjis/fit.h"
#include "sjis/literal.h"

namespace qm {
namespace {

// Eight of the nine terms of the total weight (the computer's has no field
// of its own), and the terms of reaction and movement.
void append_breakdown(std::string& text, const UnitRecord& u, const Figures& f) {
  append_format(text,
                "機体重量　　：%4d [ FRAME:%-4dENGIN:%-4dARMOR:%-4dSENSO:%-4d ]\n"
                "                   [ MOVER:%-4dESCAP:%-4dWEAPO:%-4dTURBO:%-4d ]\n"
                "反応性能　　：%4d [ WEIGH:%-4dENGIN:%-4dMCTL :%-4dMC   :%-4d ]\n"
                "移動力　　　：%4d [ DEXTA:%-4dMOVER:%-4dWEAPO:%-4d ]\n\n"_sj.c_str(),
                f.total_weight, u.frame_weight, u.engine_weight, f.armor_weight,
                u.sensor_weight, u.mover_weight, u.escape_pod_weight, f.weapon_weight,
                u.turbo_weight, f.reaction, f.total_weight, u.engine_output, f.mctl, f.mc_bonus,
                f.movement, f.dexterity, u.thruster_bonus, f.thrust_count);
}

}  // namespace

void print_body_section(const UnitRecord& u, const Figures& f, std::int16_t level, Sink& out,
                        OutOfMemory&) {
  if (level < 1) return;
  out.write("機体　　　　："_sj);
  std::string item;
  append_labelled(item, format("%ldCr", static_cast<long>(u.mech_price)), 60,
                  text_or_empty(u.mech_name), true);
  out.write(item);

  std::string text;
  text.reserve(512);  // the section's lines at once, instead of growing line by line
  append_format(text, "フレーム    ：%s\nエンジン　　：%s\n"_sj.c_str(), printf_text(u.frame_name),
                printf_text(u.engine_name));
  append_format(text,
                "耐久値[装甲]：頭部%3d[%2d]  胴部%3d[%2d]  腕部%3d[右%2d/左%2d]  "
                "脚部%3d[右%2d/左%2d]\n\n"_sj.c_str(),
                u.head_durability, u.armor_head, u.torso_durability, u.armor_torso,
                u.arm_durability, u.armor_right_arm, u.armor_left_arm, u.leg_durability,
                u.armor_right_leg, u.armor_left_leg);
  if (level >= 2) {
    append_breakdown(text, u, f);
  } else {
    append_format(text, "反応/移動/重：%4d Ｒ%4d Ｍ%4d Ｗ\n\n"_sj.c_str(), f.reaction,
                  f.movement, f.total_weight);
  }
  out.write(text);
}

}  // namespace qm
