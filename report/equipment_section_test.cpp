#include "report/section.h"

#include <gtest/gtest.h>

#include <string>

#include "sjis/literal.h"
#include "support/captured_output.h"
#include "support/example_unit.h"

namespace qm {
namespace {

std::string equipment_text(const UnitRecord& u, std::int16_t level) {
  return capture_output([&](Streams& s) {
           print_equipment_section(u, compute_figures(u), level, s.out, s.memory);
         })
      .out;
}

TEST(EquipmentSection, TwoItemsToALine) {
  // The computer's trailing blanks go; the sensor's name is cut to fit
  // beside its label; the right-hand captions start in column 40.
  const std::string expected =
      "コンピュータ：Tactical CPU[Level 2]    Ｍ  Ｄ：ＭＤ－Ｌ３[at 5/df 4]\n"
      "反応増幅装置：反応ブースター[+10%]     推進機：ハイパーブースター[+3]\n"
      "センサー    ：Advanced Fire[at 4/df 3] 脱出機：ベイルアウト[+20%]\n"
      "\n"_sj.str();
  EXPECT_EQ(equipment_text(example_unit(), 1), expected);
  EXPECT_EQ(equipment_text(example_unit(), 2), expected);
}

TEST(EquipmentSection, WorkedExampleBesideAnEmptyMd) {
  UnitRecord u;
  u.computer_name = "Tactical CPU";
  u.computer_level = 3;
  u.md_name = "";
  std::string text = equipment_text(u, 1);
  EXPECT_EQ(text.substr(0, text.find('\n') + 1),
            "コンピュータ：Tactical CPU[Level 3]    Ｍ  Ｄ：なし[at 0/df 0]\n"_sj.str());
}

TEST(EquipmentSection, ReplacementTextsAndBlankNames) {
  // Absent and empty names alike get the replacement text; a name of
  // blanks is shown as it is, except the computer's, which trims to
  // nothing. A negative bonus follows the plus sign.
  UnitRecord u;
  u.computer_name = "　 "_sj.str();
  u.md_name = " ";
  u.amplifier_name = "";
  u.amplifier_bonus = -5;
  u.thruster_bonus = 4;
  u.sensor_name = "";
  u.sensor_attack = 1;
  EXPECT_EQ(equipment_text(u, 1),
            "コンピュータ：[Level 0]                Ｍ  Ｄ： [at 0/df 0]\n"
            "反応増幅装置：無[+-5%]                 推進機：無[+4]\n"
            "センサー    ：カメラアイ[at 1/df 0]    脱出機：命しらず[+0%]\n"
            "\n"_sj.str());
}

}  // namespace
}  // namespace qm
