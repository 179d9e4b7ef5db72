#include "report/section.h"

#include <string>

#include "report/printf_text.h"
#include "sjis/fit.h"
#include "sjis/format.h"
#include "sjis/literal.h"

namespace qm {
namespace {

// Eight of the nine terms of the total weight (the computer's has no field
// of its own), and the terms of reaction and movement.
void append_breakdown(std::string& text, const UnitRecord& u, const Figures& f) {
  // Fixed text and integers, without a format to read.
  LineBuilder line(text);
  line.text("機体重量　　："_sj).integer(f.total_weight, 4);
  line.text(" [ FRAME:").integer(u.frame_weight, -4);
  line.text("ENGIN:").integer(u.engine_weight, -4);
  line.text("ARMOR:").integer(f.armor_weight, -4);
  line.text("SENSO:").integer(u.sensor_weight, -4);
  line.text(" ]\n                   [ MOVER:").integer(u.mover_weight, -4);
  line.text("ESCAP:").integer(u.escape_pod_weight, -4);
  line.text("WEAPO:").integer(f.weapon_weight, -4);
  line.text("TURBO:").integer(u.turbo_weight, -4);
  line.text(
          " ]\n"
          "反応性能　　："_sj)
      .integer(f.reaction, 4);
  line.text(" [ WEIGH:").integer(f.total_weight, -4);
  line.text("ENGIN:").integer(u.engine_output, -4);
  line.text("MCTL :").integer(f.mctl, -4);
  line.text("MC   :").integer(f.mc_bonus, -4);
  line.text(
          " ]\n"
          "移動力　　　："_sj)
      .integer(f.movement, 4);
  line.text(" [ DEXTA:").integer(f.dexterity, -4);
  line.text("MOVER:").integer(u.thruster_bonus, -4);
  line.text("WEAPO:").integer(f.thrust_count, -4);
  line.text(" ]\n\n");
  line.flush();
}

// The durability and armour of each part.
void append_durability(std::string& text, const UnitRecord& u) {
  LineBuilder line(text);
  line.text("耐久値[装甲]：頭部"_sj).integer(u.head_durability, 3);
  line.text("[").integer(u.armor_head, 2);
  line.text("]  胴部"_sj).integer(u.torso_durability, 3);
  line.text("[").integer(u.armor_torso, 2);
  line.text("]  腕部"_sj).integer(u.arm_durability, 3);
  line.text("[右"_sj).integer(u.armor_right_arm, 2);
  line.text("/左"_sj).integer(u.armor_left_arm, 2);
  line.text("]  脚部"_sj).integer(u.leg_durability, 3);
  line.text("[右"_sj).integer(u.armor_right_leg, 2);
  line.text("/左"_sj).integer(u.armor_left_leg, 2);
  line.text("]\n\n");
  line.flush();
}

}  // namespace

void print_body_section(const UnitRecord& u, const Figures& f, std::int16_t level, Sink& out,
                        OutOfMemory&) {
  if (level < 1) return;
  out.write("機体　　　　："_sj);
  std::string item;
  std::string price;
  LineBuilder price_line(price);
  price_line.integer(u.mech_price, 0).text("Cr");
  price_line.flush();
  append_labelled(item, price, 60, text_or_empty(u.mech_name), true);
  out.write(item);

  std::string text;
  text.reserve(512);  // the section's lines at once, instead of growing line by line
  // The names as "%s" takes them: up to a NUL that a string might hold.
  LineBuilder names(text);
  names.text("フレーム    ："_sj).text(printf_text(u.frame_name)).text("\nエンジン　　："_sj);
  names.text(printf_text(u.engine_name)).put('\n');
  names.flush();
  append_durability(text, u);
  if (level >= 2) {
    append_breakdown(text, u, f);
  } else {
    LineBuilder line(text);
    line.text("反応/移動/重："_sj).integer(f.reaction, 4).text(" Ｒ"_sj).integer(f.movement, 4);
    line.text(" Ｍ"_sj).integer(f.total_weight, 4).text(" Ｗ\n\n"_sj);
    line.flush();
  }
  out.write(text);
}

}  // namespace qm
