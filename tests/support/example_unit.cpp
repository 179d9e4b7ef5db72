/*
 * Fills one record with fixed figures whose part weights can be added by hand, while the stored
 * totals deliberately disagree, so a test can tell a computed figure from a copied one.
 */
#include "support/example_unit.h"

#include "sjis/literal.h"

namespace qm {

UnitRecord example_unit() {
  UnitRecord u;
  u.mech_price = 12000;
  u.cash = 3456;
  u.total_weight = 999;
  u.reaction = 99;
  u.movement = 99;

  u.pilot_name = "タロウ"_sj.str();
  u.pilot_age = 25;
  u.pilot_gender = "男"_sj.str();
  u.pilot_hit = 10;
  u.pilot_evade = 8;
  u.pilot_escape = 5;
  u.battles = 10;
  u.wins = 5;
  u.kills = 3;

  u.mechanic_name = "ハナコ"_sj.str();
  u.mechanic_level = 250;

  u.mech_name = "ジャガーノート"_sj.str();
  u.frame_name = "ＱＭフレーム／ＭＣ"_sj.str();
  u.frame_evade = 2;
  // First of the weights behind the total of 200: frame 60, engine 40, armor 37, computer 3,
  // sensor 5, mover 20, escape pod 10, turbo 0 and slots 25.
  u.frame_weight = 60;
  u.head_durability = 20;
  u.torso_durability = 40;
  u.arm_durability = 25;
  u.leg_durability = 30;

  u.engine_name = "ＥＮ－４００"_sj.str();
  u.engine_weight = 40;
  u.engine_output = 400;

  // The points add up to 37, which at a unit weight of 1 also weigh 37; changing either moves the
  // total.
  u.armor_head = 5;
  u.armor_torso = 10;
  u.armor_right_arm = 5;
  u.armor_left_arm = 5;
  u.armor_right_leg = 6;
  u.armor_left_leg = 6;
  u.armor_unit_weight = 1;

  u.computer_name = "Tactical CPU　 "_sj.str();  // trailing blanks of both widths
  u.computer_level = 2;
  u.computer_weight = 3;

  // The MD's level 3 is given here in the name alone.
  u.md_name = "ＭＤ－Ｌ３"_sj.str();
  u.md_attack = 5;
  u.md_defense = 4;

  u.sensor_name = "Advanced Fire Control";
  u.sensor_weight = 5;
  u.sensor_attack = 4;
  u.sensor_defense = 3;

  u.thruster_name = "ハイパーブースター"_sj.str();
  u.thruster_bonus = 3;
  u.mover_hit = 3;
  u.mover_evade = 2;
  u.mover_weight = 20;

  u.escape_pod_name = "ベイルアウト"_sj.str();
  u.escape_pod_bonus = 20;
  u.escape_pod_weight = 10;

  u.amplifier_name = "反応ブースター"_sj.str();
  u.amplifier_bonus = 10;
  u.turbo_weight = 0;

  u.slots[0].name = "ビームライフル"_sj.str();
  u.slots[0].attributes = "射推"_sj.str();
  u.slots[0].weight = 10;
  u.slots[1].name = "ミサイル"_sj.str();
  u.slots[1].attributes = "誘"_sj.str();
  u.slots[1].weight = 15;

  // The three plan shares add up to 100.
  u.plan_defensive_move = 40;
  u.plan_offensive_move = 30;
  u.plan_static_attack = 30;
  return u;
}

}  // namespace qm
