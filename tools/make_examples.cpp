// Writes the sample units of examples/: three complete units built here in
// code and saved with the project's own writer, so that each file is
// exactly what save_unit writes.
//
//   build/make_examples examples
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>

#include "platform/dos_text_sink.h"
#include "platform/standard_streams.h"
#include "sjis/literal.h"
#include "unitfile/unit_layout.h"
#include "unitfile/unit_record.h"
#include "unitfile/unit_writer.h"

namespace qm {
namespace {

using Bands = std::array<std::int16_t, kBands>;

// Starts a slot from WeaponSlot's defaults, so whatever a caller does not set afterwards keeps its
// default. aim and uses begin at 1, which a caller filling an empty slot has to undo.
WeaponSlot weapon(std::string_view name, std::string_view mount, std::string_view attributes) {
  WeaponSlot w;
  w.name = std::string(name);
  w.mount = std::string(mount);
  w.attributes = std::string(attributes);
  // An empty text that is present, not an absent one.
  w.s_38 = "";
  w.aim = 1;
  w.uses = 1;
  return w;
}

// Fills the slots after the weapon slots: the first two are punches, the rest kicks. Only the
// first band is set. With 7, 5, 6, 8 a punch gets hit 7 and penetration 5, a kick hit 6 and
// penetration 8.
void set_melee(UnitRecord& u, std::int16_t punch_hit, std::int16_t punch_pen, std::int16_t kick_hit,
               std::int16_t kick_pen) {
  for (int k = kWeaponSlots; k < kSlots; ++k) {
    bool punch = k < kWeaponSlots + 2;
    u.slots[k].hit[0] = punch ? punch_hit : kick_hit;
    u.slots[k].penetration[0] = punch ? punch_pen : kick_pen;
    u.slots[k].breakage = punch ? 1 : 2;
    u.slots[k].s_38 = "";
  }
}

// The game stores the weight, reaction and movement it last worked out,
// and every weapon's s_28 equal to its armour.
void store_computed_values(UnitRecord& u) {
  // Every value read from here on must be set before this call: armour, part and weapon weights,
  // engine output, frame name, mechanic level, attributes and thruster bonus. For blue_falcon the
  // armour gives 42 * 2 = 84, the parts 133 and the weapons 47, 264 in all.
  int weight = (u.armor_head + u.armor_torso + u.armor_right_arm + u.armor_left_arm +
                u.armor_right_leg + u.armor_left_leg) *
                   u.armor_unit_weight +
               u.frame_weight + u.computer_weight + u.engine_weight + u.sensor_weight +
               u.mover_weight + u.escape_pod_weight + u.turbo_weight;
  int thrust = 0;
  // Only the weapon slots count; the punch and kick slots after them add neither weight nor
  // thrust.
  for (int k = 0; k < kWeaponSlots; ++k) {
    weight += u.slots[k].weight;
    u.slots[k].s_28 = u.slots[k].armor;
    std::string_view a = text_or_empty(u.slots[k].attributes);
    // Counts each mark in the attributes, so a doubled one counts twice. The mark takes two bytes
    // in Shift-JIS, and stepping over them keeps find from stopping at the same place for ever.
    for (std::size_t at = 0; (at = a.find("推"_sj.view(), at)) != a.npos; at += 2) {
      ++thrust;
    }
  }
  // The root is taken of the absolute value, since a negative one has no real root, and the sign
  // is put back afterwards.
  int level = static_cast<int>(std::abs(u.mechanic_level));
  // The division and both roots each drop their fraction: 850 gives 85, then 9, then 3; 2600 gives
  // 260, 16 and 4; 120 gives 12, 3 and 1. A level below 10 gives 0.
  int mctl = static_cast<int>(std::sqrt(static_cast<int>(std::sqrt(level / 10))));
  if (u.mechanic_level < 0) mctl = -mctl;
  // The mark is matched in full-width characters, slash included, so a name spelled in ASCII would
  // get no bonus. An absent name counts as empty.
  int mc_bonus =
      text_or_empty(u.frame_name).find("／ＭＣ"_sj.view()) != std::string_view::npos ? 5 : 0;
  // Weight as a percentage of engine output, cut to a whole number before it is subtracted.
  // engine_output must not be zero. For blue_falcon: 100 + 3 + 5 - 44 = 64.
  int reaction = 100 + mctl + mc_bonus -
                 static_cast<int>(static_cast<double>(weight) / u.engine_output * 100.0);
  // The sums are made in int and narrowed only here, so each result must fit 16 bits.
  u.total_weight = static_cast<std::int16_t>(weight);
  u.reaction = static_cast<std::int16_t>(reaction);
  // The integer division gives one step of movement for each full 20 points of reaction. For
  // blue_falcon: 64 / 20 = 3, plus 1 thrust, 2 bonus and 1, makes 7.
  u.movement = static_cast<std::int16_t>(reaction / 20 + thrust + u.thruster_bonus + 1);
}

// A veteran's all-round machine on an MC frame.
UnitRecord blue_falcon() {
  // Fields not set below keep what blank_unit gives them.
  UnitRecord u = blank_unit();
  u.mech_price = 48000;
  u.cash = 3250;
  u.pilot_name = "神崎ハヤト"_sj.str();
  u.pilot_age = 24;
  u.pilot_gender = "男"_sj.str();
  u.pilot_hit = 12;
  u.pilot_evade = 8;
  u.pilot_escape = 5;
  u.wins = 18;
  u.battles = 27;
  u.kills = 31;
  // The ending of this name is what earns the frame bonus of 5 in store_computed_values; the other
  // two units have none.
  u.frame_name = "ＦＲ－０７／ＭＣ"_sj.str();
  u.frame_evade = 5;
  u.frame_weight = 60;
  u.head_durability = 40;
  u.arm_durability = 60;
  u.leg_durability = 80;
  u.torso_durability = 120;
  u.computer_name = "ＣＰ－３０００"_sj.str();
  u.computer_level = 3;
  u.computer_weight = 5;
  u.md_name = "ＭＤ－Ｌ２"_sj.str();
  u.md_attack = 4;
  u.md_defense = 6;
  u.engine_name = "ＧＥ－６００"_sj.str();
  u.engine_weight = 40;
  u.engine_output = 600;
  u.armor_head = 4;
  u.armor_torso = 10;
  u.armor_right_arm = 6;
  u.armor_left_arm = 6;
  u.armor_right_leg = 8;
  u.armor_left_leg = 8;
  u.armor_unit_weight = 2;
  u.sensor_name = "広域センサーＳ３"_sj.str();
  u.sensor_weight = 4;
  u.sensor_attack = 5;
  u.sensor_defense = 3;
  u.thruster_name = "メインスラスター"_sj.str();
  u.thruster_bonus = 2;
  u.mover_hit = 3;
  u.mover_evade = 5;
  u.mover_weight = 10;
  u.escape_pod_name = "脱出ポッドＳ"_sj.str();
  u.escape_pod_bonus = 30;
  u.escape_pod_weight = 6;

  // The assignment yields the slot itself, so rifle refers into u and the lines below write
  // straight to the record. The same form serves every weapon here.
  WeaponSlot& rifle = u.slots[0] = weapon("７６ｍｍアサルトライフル"_sj, "右腕"_sj, "精Ｍ"_sj);
  // One value per band, nearest index first. In every weapon of these units hit and penetration
  // are zero in the same bands, so a change to one array should keep the other in step.
  rifle.hit = Bands{2, 5, 7, 8, 8, 7, 5, 3, 1};
  rifle.penetration = Bands{14, 13, 12, 11, 10, 9, 8, 7, 6};
  rifle.breakage = 2;
  rifle.ammo = 6;
  rifle.attack = 3;
  rifle.rounds = 3;
  rifle.bc = 1;
  rifle.weight = 12;
  rifle.price = 5800;
  rifle.hit_bonus = 10;
  rifle.c_rating = 2;
  rifle.s_rating = 1;
  rifle.aim = 2;

  WeaponSlot& shield = u.slots[1] = weapon("ラウンドシールド"_sj, "左腕"_sj, "盾受"_sj);
  // store_computed_values copies this into the slot's s_28, so it is set here only.
  shield.armor = 20;
  shield.guard = 30;
  shield.weight = 10;
  shield.price = 3200;

  // The single mark in the attributes adds 1 to the unit's movement.
  WeaponSlot& booster = u.slots[2] = weapon("ブーストパック"_sj, "背部"_sj, "推"_sj);
  booster.weight = 8;
  booster.price = 2400;

  WeaponSlot& knife = u.slots[3] = weapon("ヒートナイフ"_sj, "左腕"_sj, "白流"_sj);
  knife.hit = Bands{9, 6, 0, 0, 0, 0, 0, 0, 0};
  knife.penetration = Bands{18, 12, 0, 0, 0, 0, 0, 0, 0};
  knife.breakage = 3;
  knife.attack = 2;
  knife.rounds = 2;
  knife.weight = 3;
  knife.price = 1500;
  knife.c_rating = 1;

  WeaponSlot& missiles = u.slots[4] = weapon("６連ミサイルポッド"_sj, "右肩"_sj, "投Ｒ"_sj);
  missiles.hit = Bands{0, 0, 3, 6, 8, 9, 9, 8, 6};
  missiles.penetration = Bands{0, 0, 16, 16, 16, 16, 15, 14, 12};
  missiles.breakage = 4;
  missiles.ammo = 2;
  missiles.attack = 4;
  missiles.rounds = 6;
  missiles.weight = 14;
  missiles.price = 7600;
  missiles.c_rating = 3;
  missiles.s_rating = 2;
  missiles.aim = 3;

  // An empty slot still has present, empty texts. aim and uses go back to 0 because weapon() sets
  // them to 1.
  u.slots[5] = weapon("", "", "");
  u.slots[5].aim = 0;
  u.slots[5].uses = 0;
  set_melee(u, 7, 5, 6, 8);
  // The three plan values add up to 100 in each of the sample units.
  u.plan_defensive_move = 30;
  u.plan_offensive_move = 50;
  u.plan_static_attack = 20;
  u.amplifier_name = "反応増幅装置Ｍｋ２"_sj.str();
  u.amplifier_bonus = 10;
  u.turbo_weight = 8;
  u.mech_name = "ブルーファルコン"_sj.str();
  u.mechanic_name = "早瀬ミサキ"_sj.str();
  u.mechanic_level = 850;
  // Last, since it works from the values set above; a later change to a weight or to the armour
  // would leave the stored totals stale.
  store_computed_values(u);
  return u;
}

// A heavy gunner: six weapons, two thrusters, no amplifier.
UnitRecord iron_boar() {
  UnitRecord u = blank_unit();
  u.mech_price = 61500;
  u.cash = 820;
  u.pilot_name = "鬼塚ゴウ"_sj.str();
  u.pilot_age = 31;
  u.pilot_gender = "男"_sj.str();
  u.pilot_hit = 6;
  u.pilot_evade = 2;
  u.pilot_escape = 10;
  u.wins = 42;
  u.battles = 55;
  u.kills = 67;
  u.frame_name = "ＨＶ－２２ヘビーフレーム"_sj.str();
  // A negative value, so that the samples also hold a signed field below zero.
  u.frame_evade = -3;
  u.frame_weight = 90;
  u.head_durability = 60;
  u.arm_durability = 90;
  u.leg_durability = 120;
  u.torso_durability = 180;
  u.computer_name = "ＣＰ－２０００"_sj.str();
  u.computer_level = 2;
  u.computer_weight = 6;
  u.md_name = "ＭＤ－Ｌ１"_sj.str();
  u.md_attack = 6;
  u.md_defense = 3;
  u.engine_name = "ＧＥ－９００ツイン"_sj.str();
  u.engine_weight = 65;
  u.engine_output = 900;
  u.armor_head = 8;
  u.armor_torso = 16;
  u.armor_right_arm = 10;
  u.armor_left_arm = 10;
  u.armor_right_leg = 12;
  u.armor_left_leg = 12;
  u.armor_unit_weight = 2;
  u.sensor_name = "砲撃管制センサー"_sj.str();
  u.sensor_weight = 6;
  u.sensor_attack = 8;
  u.sensor_defense = 1;
  u.thruster_name = "重量級スラスター"_sj.str();
  u.thruster_bonus = 1;
  u.mover_evade = 1;
  u.mover_weight = 14;
  u.escape_pod_name = "装甲脱出カプセル"_sj.str();
  u.escape_pod_bonus = 45;
  u.escape_pod_weight = 9;

  WeaponSlot& cannon = u.slots[0] = weapon("１２０ｍｍキャノン"_sj, "右肩"_sj, "精Ｇ"_sj);
  cannon.hit = Bands{0, 1, 4, 7, 9, 9, 8, 7, 5};
  cannon.penetration = Bands{0, 20, 20, 20, 19, 18, 17, 16, 15};
  cannon.breakage = 5;
  cannon.ammo = 1;
  cannon.attack = 5;
  cannon.rounds = 1;
  cannon.weight = 20;
  cannon.price = 9800;
  cannon.hit_bonus = 20;
  cannon.c_rating = 4;
  cannon.s_rating = 3;
  cannon.aim = 3;

  WeaponSlot& shield = u.slots[1] = weapon("大型タワーシールド"_sj, "左腕"_sj, "盾"_sj);
  shield.armor = 30;
  shield.guard = 45;
  shield.weight = 18;
  shield.price = 4500;

  // Two marks in the attributes, so this one slot adds 2 to movement.
  WeaponSlot& booster = u.slots[2] = weapon("バックブースター"_sj, "背部"_sj, "推推"_sj);
  booster.weight = 12;
  booster.price = 3600;

  WeaponSlot& grenade = u.slots[3] = weapon("ハンドグレネード"_sj, "腰部"_sj, "白投"_sj);
  grenade.hit = Bands{5, 7, 6, 4, 0, 0, 0, 0, 0};
  grenade.penetration = Bands{15, 15, 14, 12, 0, 0, 0, 0, 0};
  grenade.breakage = 6;
  grenade.ammo = 3;
  grenade.attack = 3;
  grenade.rounds = 1;
  grenade.weight = 4;
  grenade.price = 900;

  WeaponSlot& vulcan = u.slots[4] = weapon("３０ｍｍバルカン"_sj, "頭部"_sj, "Ｒ"_sj);
  vulcan.hit = Bands{6, 7, 6, 5, 3, 1, 0, 0, 0};
  vulcan.penetration = Bands{6, 6, 5, 4, 3, 2, 0, 0, 0};
  vulcan.breakage = 1;
  vulcan.ammo = 10;
  vulcan.attack = 2;
  vulcan.rounds = 5;
  vulcan.bc = 1;
  vulcan.weight = 5;
  vulcan.price = 1800;
  vulcan.c_rating = 1;

  // The one weapon here with both an attack and armour, so its s_28 becomes 5 while its hit and
  // penetration are set too.
  WeaponSlot& pile = u.slots[5] = weapon("パイルバンカー"_sj, "右腕"_sj, "流受"_sj);
  pile.hit = Bands{8, 0, 0, 0, 0, 0, 0, 0, 0};
  pile.penetration = Bands{25, 0, 0, 0, 0, 0, 0, 0, 0};
  pile.breakage = 8;
  pile.attack = 1;
  pile.rounds = 1;
  pile.armor = 5;
  pile.guard = 10;
  pile.weight = 9;
  pile.price = 6200;
  pile.c_rating = 2;

  set_melee(u, 9, 7, 8, 10);
  u.plan_defensive_move = 20;
  u.plan_offensive_move = 30;
  u.plan_static_attack = 50;
  u.mech_name = "アイアンボア"_sj.str();
  u.mechanic_name = "大門テツ"_sj.str();
  // With this level the control term is 4, and a weight of 394 on an output of 900 takes off 43:
  // reaction is 100 + 4 - 43 = 61 and movement 3 + 2 + 1 + 1 = 7.
  u.mechanic_level = 2600;
  store_computed_values(u);
  return u;
}

// A light scout with a rookie pilot: few battles, no kills yet.
UnitRecord sylphid() {
  UnitRecord u = blank_unit();
  u.mech_price = 29800;
  u.cash = 12400;
  u.pilot_name = "星野ルカ"_sj.str();
  u.pilot_age = 19;
  u.pilot_gender = "女"_sj.str();
  u.pilot_hit = 4;
  u.pilot_evade = 10;
  u.pilot_escape = 3;
  u.wins = 1;
  u.battles = 3;
  u.kills = 0;
  u.frame_name = "ＬＴ－０３スカウト"_sj.str();
  u.frame_evade = 10;
  u.frame_weight = 35;
  u.head_durability = 25;
  u.arm_durability = 35;
  u.leg_durability = 50;
  u.torso_durability = 70;
  u.computer_name = "ＣＰ－１５００Ｘ"_sj.str();
  u.computer_level = 2;
  u.computer_weight = 3;
  u.md_name = "ＭＤｌ１"_sj.str();
  u.md_attack = 2;
  u.md_defense = 5;
  u.engine_name = "ＧＥ－３５０"_sj.str();
  u.engine_weight = 25;
  u.engine_output = 350;
  u.armor_head = 2;
  u.armor_torso = 5;
  u.armor_right_arm = 3;
  u.armor_left_arm = 3;
  u.armor_right_leg = 4;
  u.armor_left_leg = 4;
  u.armor_unit_weight = 2;
  u.sensor_name = "軽量センサー"_sj.str();
  u.sensor_weight = 2;
  u.sensor_attack = 3;
  u.sensor_defense = 4;
  u.thruster_name = "高機動スラスター"_sj.str();
  u.thruster_bonus = 3;
  u.mover_hit = 2;
  u.mover_evade = 8;
  u.mover_weight = 8;
  u.escape_pod_name = "脱出ポッドＳ"_sj.str();
  u.escape_pod_bonus = 30;
  u.escape_pod_weight = 6;

  WeaponSlot& sword = u.slots[0] = weapon("レーザーソード"_sj, "右腕"_sj, "流精"_sj);
  sword.hit = Bands{9, 7, 0, 0, 0, 0, 0, 0, 0};
  sword.penetration = Bands{16, 10, 0, 0, 0, 0, 0, 0, 0};
  sword.breakage = 2;
  sword.attack = 3;
  sword.rounds = 2;
  sword.weight = 4;
  sword.price = 4200;
  sword.c_rating = 2;

  WeaponSlot& buckler = u.slots[1] = weapon("バックラー"_sj, "左腕"_sj, "盾"_sj);
  buckler.armor = 10;
  buckler.guard = 15;
  buckler.weight = 5;
  buckler.price = 1600;

  WeaponSlot& jump = u.slots[2] = weapon("ジャンプブースター"_sj, "脚部"_sj, "推"_sj);
  jump.weight = 6;
  jump.price = 2800;

  WeaponSlot& pistol = u.slots[3] = weapon("９ｍｍマシンピストル"_sj, "左腕"_sj, "Ｍ"_sj);
  pistol.hit = Bands{7, 8, 7, 5, 3, 1, 0, 0, 0};
  pistol.penetration = Bands{5, 5, 4, 4, 3, 2, 0, 0, 0};
  pistol.breakage = 1;
  pistol.ammo = 8;
  pistol.attack = 2;
  pistol.rounds = 4;
  pistol.weight = 3;
  pistol.price = 1200;
  pistol.s_rating = 1;

  // The weapons above fill slots 0 to 3; the rest are made empty in the same way as the last slot
  // of blue_falcon.
  for (int k = 4; k < kWeaponSlots; ++k) {
    u.slots[k] = weapon("", "", "");
    u.slots[k].aim = 0;
    u.slots[k].uses = 0;
  }
  set_melee(u, 6, 3, 5, 5);
  u.plan_defensive_move = 50;
  u.plan_offensive_move = 40;
  u.plan_static_attack = 10;
  u.amplifier_name = "反応増幅装置Ｍｋ１"_sj.str();
  u.amplifier_bonus = 5;
  u.turbo_weight = 4;
  u.mech_name = "シルフィード"_sj.str();
  u.mechanic_name = "白石ユイ"_sj.str();
  // The control term is 1 here, and a weight of 143 on an output of 350 takes off 40: reaction is
  // 61 and movement 3 + 1 + 3 + 1 = 8.
  u.mechanic_level = 120;
  store_computed_values(u);
  return u;
}

// Gives false after a message on standard error, whether the unit was refused or the file could
// not be written. The directory must exist already, as opening a file does not make one.
bool write_unit(const std::string& dir, const char* name, const UnitRecord& unit) {
  StringSink file;  // the file's bytes, written at once
  DosTextSink dos(file);
  // The unit is saved to memory first, so a refused one returns before the file on disk is opened
  // and emptied.
  if (std::optional<SaveError> error = save_unit(unit, dos)) {
    standard_error_sink().write(std::string(name) + ": " + error->message + "\n");
    return false;
  }
  // Binary mode keeps the line ends as the writer made them; text mode on Windows would turn each
  // line feed into a carriage return and line feed.
  std::ofstream out(dir + "/" + name, std::ios::binary);
  out.write(file.text.data(), static_cast<std::streamsize>(file.text.size()));
  // Closing flushes what is still buffered, and a failure there sets the stream's state. So the
  // test below covers opening, writing and closing together.
  out.close();
  if (!out) standard_error_sink().write(std::string("cannot write ") + dir + "/" + name + "\n");
  return static_cast<bool>(out);
}

}  // namespace
}  // namespace qm

int main(int argc, char** argv) {
  if (argc != 2) {
    qm::standard_error_sink().write("usage: make_examples DIRECTORY\n");
    return 2;
  }
  bool ok = qm::write_unit(argv[1], "blue_falcon.dat", qm::blue_falcon());
  // Unlike &&, &= still calls write_unit after a failure, so each unit is tried and reports its
  // own error.
  ok &= qm::write_unit(argv[1], "iron_boar.dat", qm::iron_boar());
  ok &= qm::write_unit(argv[1], "sylphid.dat", qm::sylphid());
  // 1 means that at least one unit was not written; 2, above, is kept for a wrong command line.
  return ok ? 0 : 1;
}
