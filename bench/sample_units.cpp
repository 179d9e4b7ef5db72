/*
 * Builds made-up unit records for the benchmarks, and turns a record into file bytes or a size
 * into filler text. An index seeds a generator, and its draws choose numbers and strings from the
 * pools, so within one build the same index gives the same unit. The draws form one series:
 * adding, removing or moving one changes the fields drawn after it. sample_unit fills a blank
 * record; varied_unit starts from that result and alters it with a second generator. Nothing here
 * keeps state between calls, so units can be made in any order.
 */
#include "bench/sample_units.h"

#include <array>
#include <stdexcept>
#include <string_view>
#include <type_traits>

#include "platform/dos_text_sink.h"
#include "platform/sink.h"
#include "sjis/literal.h"
#include "sjis/strings.h"
#include "unitfile/unit_layout.h"
#include "unitfile/unit_writer.h"

namespace qm::bench {
namespace {

// A small fixed generator (splitmix64): the same series on every machine.
class Random {
 public:
  // The seed is mixed into the state: seeds that differ by k must not give
  // series that are the same but shifted by k.
  explicit Random(std::uint64_t seed) : state_(seed) { state_ = next(); }

  // The state steps by an odd constant and wraps at 64 bits, so it takes 2^64 steps to repeat. The
  // shifts and multiplications only scramble the value returned and never feed back into the
  // state.
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }
  // A number from lo to hi, both included.
  std::int16_t between(int lo, int hi) {
    // hi must not be below lo: hi = lo - 1 would divide by zero. For between(-5, 10) the divisor
    // is 16, the remainder 0 to 15 and the result -5 to 10.
    return static_cast<std::int16_t>(
        lo + static_cast<int>(next() % static_cast<std::uint64_t>(hi - lo + 1)));
  }
  // Uses up one draw whatever the outcome; 0 is never true and 100 always is.
  bool chance(int percent) { return between(1, 100) <= percent; }
  template <std::size_t N>
  std::string_view pick(const std::array<std::string_view, N>& pool) {
    return pool[next() % N];
  }

 private:
  std::uint64_t state_;
};

using Pool = std::array<std::string_view, 12>;

constexpr Pool kFamilyNames = {"神崎"_sj, "鬼塚"_sj, "星野"_sj, "白石"_sj, "早瀬"_sj, "大門"_sj,
                               "桐生"_sj, "九条"_sj, "氷室"_sj, "天城"_sj, "黒木"_sj, "相馬"_sj};
// Half-width kana and ASCII stand among the full-width names because they take one byte a
// character in Shift-JIS instead of two, which varies the byte widths.
constexpr Pool kGivenNames = {"ハヤト"_sj, "ゴウ"_sj,   "ルカ"_sj, "ユイ"_sj,
                              "ミサキ"_sj, "テツ"_sj,   "レイ"_sj, "カズマ"_sj,
                              "アキラ"_sj, "シオン"_sj, "ﾂﾊﾞｻ"_sj, "Jack"_sj};
constexpr Pool kFrameKinds = {"ＦＲ"_sj, "ＨＶ"_sj, "ＬＴ"_sj, "ＭＸ"_sj, "ＳＴ"_sj, "ＧＲ"_sj,
                              "FR"_sj,   "ＡＴ"_sj, "ＺＸ"_sj, "ＫＧ"_sj, "ＤＲ"_sj, "ＶＫ"_sj};
constexpr Pool kFrameSuffixes = {""_sj,           ""_sj,       "／ＭＣ"_sj, "ヘビーフレーム"_sj,
                                 "スカウト"_sj,   "/MC"_sj,    ""_sj,       "／ＭＣ改"_sj,
                                 "・カスタム"_sj, "強化型"_sj, ""_sj,       "Ｌ"_sj};
// The last name is 15 double-byte characters, 30 bytes, while no other exceeds 16; it is the one
// that strains a column.
constexpr Pool kWeaponNames = {
    "アサルトライフル"_sj, "キャノン"_sj,       "ミサイルポッド"_sj,
    "ラウンドシールド"_sj, "ヒートナイフ"_sj,   "バルカン"_sj,
    "パイルバンカー"_sj,   "ブースター"_sj,     "レーザーソード"_sj,
    "ハンドグレネード"_sj, "マシンピストル"_sj, "ロングレンジ・ビームライフル改"_sj};
constexpr Pool kCalibres = {""_sj,           ""_sj,     ""_sj,       "７６ｍｍ"_sj,
                            "１２０ｍｍ"_sj, "30mm"_sj, "６連"_sj,   "大型"_sj,
                            "試作型"_sj,     ""_sj,     "９ｍｍ"_sj, "ﾍﾋﾞｰ"_sj};
// The two arms are listed twice, so each comes up in one draw of six, against one in twelve for
// the other mounts.
constexpr Pool kMounts = {"右腕"_sj, "左腕"_sj, "背部"_sj, "右肩"_sj, "左肩"_sj, "頭部"_sj,
                          "腰部"_sj, "脚部"_sj, "胸部"_sj, "右腕"_sj, "左腕"_sj, "R"_sj};
constexpr Pool kMarks = {"精"_sj, "受"_sj, "盾"_sj, "流"_sj, "推"_sj, "白"_sj,
                         "投"_sj, "Ｍ"_sj, "Ｒ"_sj, "Ｇ"_sj, "火"_sj, "散"_sj};
constexpr Pool kParts = {"センサー"_sj, "スラスター"_sj, "脱出ポッド"_sj, "増幅装置"_sj,
                         "カメラ"_sj,   "ブースター"_sj, "カプセル"_sj,   "ユニット"_sj,
                         "Sensor"_sj,   "システム"_sj,   "ﾓｼﾞｭｰﾙ"_sj,     "コア"_sj};

std::string full_width_number(int n) { return to_full_width(std::to_string(n)); }

// Sometimes a name that no column holds, with punctuation or without.
std::string part_name(Random& r, std::string_view kind) {
  std::string name(r.pick(kParts));
  name += kind;
  name += full_width_number(r.between(1, 999));
  if (r.chance(15)) name += "・Ｍｋ２アドバンスドカスタム"_sj;
  if (r.chance(10)) name += "  ";
  return name;
}

std::string attributes(Random& r) {
  std::string marks;
  // The inner chance sets the upper limit first: one weapon in ten may carry up to 12 marks, the
  // others up to 3. Marks are drawn independently, so one can repeat.
  for (int n = r.between(0, r.chance(10) ? 12 : 3); n > 0; --n) marks += r.pick(kMarks);
  return marks;
}

WeaponSlot weapon(Random& r) {
  WeaponSlot w;
  std::string name(r.pick(kCalibres));
  name += r.pick(kWeaponNames);
  if (r.chance(20)) name += full_width_number(r.between(1, 99));
  if (r.chance(10)) name += "　"_sj;
  w.name = name;
  w.mount = std::string(r.pick(kMounts));
  w.attributes = attributes(r);
  w.s_38 = "";
  w.uses = r.between(1, 3);
  for (int b = 0; b < kBands; ++b) {
    // Zero is forced in about three bands of ten, on top of the zeros the range itself yields.
    w.hit[b] = r.chance(30) ? 0 : r.between(0, 12);
    w.penetration[b] = r.chance(30) ? 0 : r.between(0, 40);
  }
  w.breakage = r.between(0, 8);
  w.attack = r.between(0, 6);
  w.rounds = r.between(0, 6);
  w.move = r.between(0, 3);
  w.armor = r.between(0, 30);
  // Takes no draw of its own, so the two fields stay equal in a sample unit.
  w.s_28 = w.armor;
  w.guard = r.between(0, 50);
  w.bc = r.between(0, 1);
  w.weight = r.between(1, 25);
  w.price = r.between(100, 9999);
  w.hit_bonus = r.between(-20, 30);
  w.c_rating = r.between(0, 4);
  w.s_rating = r.between(0, 4);
  w.ammo = r.between(0, 12);
  w.aim = r.between(1, 3);
  return w;
}

}  // namespace

UnitRecord sample_unit(std::uint32_t index) {
  Random r(index);
  UnitRecord u = blank_unit();
  // The draw is 16 bits wide but the product is an int, so the price runs from 15000 to 96000 in
  // steps of 3.
  u.mech_price = r.between(5000, 32000) * 3;
  u.cash = r.between(-500, 30000);
  if (!r.chance(5)) {  // now and then a unit without a pilot
    u.pilot_name = std::string(r.pick(kFamilyNames)) + std::string(r.pick(kGivenNames));
    u.pilot_gender = r.chance(50) ? "男"_sj.str() : "女"_sj.str();
  }
  u.pilot_age = r.between(15, 60);
  u.pilot_hit = r.between(0, 20);
  u.pilot_evade = r.between(0, 20);
  u.pilot_escape = r.between(0, 15);
  u.battles = r.between(0, 300);
  // Each limit comes from the field before, so this order matters: wins never exceed battles, and
  // kills never exceed twice the wins. With 300 battles and 200 wins, kills stop at 400.
  u.wins = r.chance(10) ? 0 : r.between(0, u.battles);
  u.kills = r.between(0, 2 * u.wins);

  u.frame_name = std::string(r.pick(kFrameKinds)) + "－"_sj.str() +
                 full_width_number(r.between(1, 99)) + std::string(r.pick(kFrameSuffixes));
  u.frame_evade = r.between(-5, 10);
  u.frame_weight = r.between(30, 100);
  u.head_durability = r.between(20, 80);
  u.arm_durability = r.between(30, 100);
  u.leg_durability = r.between(40, 130);
  u.torso_durability = r.between(60, 200);
  u.computer_name =
      "ＣＰ－"_sj.str() + full_width_number(r.between(10, 60) * 100) + (r.chance(30) ? "  " : "");
  u.computer_level = r.between(1, 5);
  u.computer_weight = r.between(2, 8);
  u.md_name = "ＭＤ"_sj.str();
  // One unit in five keeps the bare name. The appends need the assignment above, which gives
  // md_name a string to extend.
  if (!r.chance(20)) {
    u.md_name->append(r.chance(50) ? "－Ｌ"_sj.view() : "ｌ"_sj.view());
    u.md_name->append(full_width_number(r.between(1, 12)));
  }
  u.md_attack = r.between(0, 8);
  u.md_defense = r.between(0, 8);
  u.engine_name = "ＧＥ－"_sj.str() + full_width_number(r.between(3, 12) * 100);
  u.engine_weight = r.between(20, 70);
  // About three units in a hundred get an engine with no output, so the zero case is exercised
  // too.
  u.engine_output = r.chance(3) ? 0 : r.between(250, 1000);
  u.armor_head = r.between(0, 10);
  u.armor_torso = r.between(0, 20);
  u.armor_right_arm = r.between(0, 12);
  u.armor_left_arm = r.between(0, 12);
  u.armor_right_leg = r.between(0, 14);
  u.armor_left_leg = r.between(0, 14);
  u.armor_unit_weight = r.between(1, 3);
  if (!r.chance(10)) u.sensor_name = part_name(r, "Ｓ"_sj);
  u.sensor_weight = r.between(1, 8);
  u.sensor_attack = r.between(0, 8);
  u.sensor_defense = r.between(0, 8);
  if (!r.chance(10)) u.thruster_name = part_name(r, "Ｔ"_sj);
  u.thruster_bonus = r.between(0, 3);
  u.mover_hit = r.between(0, 5);
  u.mover_evade = r.between(0, 8);
  u.mover_weight = r.between(5, 15);
  if (!r.chance(10)) u.escape_pod_name = part_name(r, "Ｐ"_sj);
  u.escape_pod_bonus = r.between(0, 50);
  u.escape_pod_weight = r.between(3, 10);

  // Weapons fill the slots from the front. With 3 drawn, slots 0 to 2 are filled and the next loop
  // resets the strings of slot 3 up to kWeaponSlots.
  int weapons = r.between(0, kWeaponSlots);
  for (int k = 0; k < weapons; ++k) u.slots[k] = weapon(r);
  for (int k = weapons; k < kWeaponSlots; ++k) {
    u.slots[k].name = "";
    u.slots[k].mount = "";
    u.slots[k].attributes = "";
    u.slots[k].s_38 = "";
  }
  // The slots past the weapons get only their first band and a breakage; their other numbers stay
  // as blank_unit left them.
  for (int k = kWeaponSlots; k < kSlots; ++k) {
    u.slots[k].hit[0] = r.between(3, 10);
    u.slots[k].penetration[0] = r.between(3, 12);
    u.slots[k].breakage = r.between(1, 3);
    u.slots[k].s_38 = "";
  }
  u.plan_defensive_move = r.between(0, 50);
  u.plan_offensive_move = r.between(0, 50);
  // The three shares add up to 100: 30 and 45 leave 25. Both draws stop at 50, so the remainder
  // cannot go negative.
  u.plan_static_attack =
      static_cast<std::int16_t>(100 - u.plan_defensive_move - u.plan_offensive_move);
  if (!r.chance(30)) u.amplifier_name = part_name(r, "Ａ"_sj);
  u.amplifier_bonus = r.between(0, 15);
  u.turbo_weight = r.between(0, 10);
  u.mech_name = std::string(r.pick(kFrameKinds)) + std::string(r.pick(kWeaponNames));
  u.mechanic_name = std::string(r.pick(kFamilyNames)) + std::string(r.pick(kGivenNames));
  u.mechanic_level = r.between(0, 3000) * (r.chance(5) ? -1 : 1);
  // What the game last stored; the report works these out afresh.
  u.total_weight = r.between(100, 400);
  u.reaction = r.between(-50, 100);
  u.movement = r.between(0, 10);
  return u;
}

// Beyond the sample: every number of the file takes a value of its own,
// from one digit to five and negative now and then, every weapon slot is
// filled, and the names, mounts and marks come from the pools in lengths
// of their own, so that no two units share their fields' widths.
UnitRecord varied_unit(std::uint32_t index) {
  UnitRecord u = sample_unit(index);
  // The complement is taken in 64 bits, so its upper half is all ones and the seed can never equal
  // one that sample_unit uses.
  Random r(~static_cast<std::uint64_t>(index));
  auto number = [&r](int digits_at_most) {
    int digits = r.between(1, digits_at_most);
    int top = 1;
    for (int d = 0; d < digits; ++d) top *= 10;
    int n = r.between(top / 10, top - 1);
    return r.chance(10) ? -n : n;
  };
  // Only zeros are replaced; a number the sample already set is kept. Relations from sample_unit
  // may therefore end here: wins of 0 can become more than the battles.
  for_each_unit_field(u, [&](const FieldInfo&, auto& member) {
    using T = std::remove_cvref_t<decltype(member)>;
    if constexpr (std::is_same_v<T, std::int16_t>) {
      if (member == 0) member = static_cast<std::int16_t>(number(4));
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
      if (member == 0) member = number(6);
    }
  });
  for (int k = 0; k < kWeaponSlots; ++k) {
    if (text_or_empty(u.slots[k].name).empty()) {
      // Only the three strings are taken over. The slot's numbers stay as the pass above left
      // them, although weapon draws a full set.
      WeaponSlot w = weapon(r);
      u.slots[k].name = w.name;
      u.slots[k].mount = w.mount;
      u.slots[k].attributes = w.attributes;
    }
    // The mount must hold a string by now, which sample_unit or the branch above has given it. A
    // second mount doubles a usual width of 4 bytes to 8.
    if (r.chance(30)) u.slots[k].mount->append(r.pick(kMounts));
  }
  for (Text* name : {&u.spare_06_1, &u.spare_07_1, &u.spare_08_1}) {
    if (r.chance(50)) *name = part_name(r, r.pick(kCalibres));
  }
  return u;
}

// Returns exactly the number of bytes asked for; 0 gives an empty string, and 10, too short for a
// line, gives ten dots.
std::string memo_text(std::size_t bytes) {
  // 48 bytes: kanji (one with the trail byte 0x5C), kana, ASCII, commas.
  constexpr std::string_view kLine = "整備記録,表示テスト,ﾒﾓ: Level 3, 装甲交換済み\n"_sj;
  std::string text;
  text.reserve(bytes);
  while (text.size() + kLine.size() <= bytes) text += kLine;
  // Dots fill the rest because cutting a line short could split a double-byte character. The loop
  // never passes the limit, so the subtraction cannot wrap.
  text.append(bytes - text.size(), '.');
  return text;
}

// Takes the same route as make_units, save_unit through a DosTextSink, but collects the bytes in
// memory.
std::string unit_file_bytes(const UnitRecord& unit) {
  StringSink file;
  DosTextSink dos(file);
  // The sample units are built of plain text; one the file cannot hold is
  // a fault of this file.
  if (std::optional<SaveError> error = save_unit(unit, dos)) throw std::logic_error(error->message);
  // A member of a local object is not moved implicitly on return, so without std::move the whole
  // text would be copied.
  return std::move(file.text);
}

}  // namespace qm::bench
