/*
 * Checks the comparison on units built by hand from a default record, whose numbers tested here
 * are 0 and whose names are absent. Changing a few members of one copy gives differences known in
 * advance, which are then looked for in the lists, the text and the JSON.
 */
#include "report/unit_diff.h"

#include <gtest/gtest.h>

#include "sjis/literal.h"

namespace qm {
namespace {

TEST(UnitDiff, EqualUnitsHaveNoDifference) {
  UnitRecord unit;
  unit.pilot_name = "ジョー"_sj.str();
  EXPECT_TRUE(unit_differences(unit, unit).empty());
  EXPECT_EQ(differences_text(unit_differences(unit, unit)), "");
}

TEST(UnitDiff, EachMemberWhereItStandsWithItsLabelAndBothValues) {
  UnitRecord a;
  UnitRecord b = a;
  a.spare_02_1 = "";              // empty and absent differ
  b.pilot_name = "a\x1b\"b";      // escaped as names are
  b.slots[0].penetration[0] = 2;  // a slot's first band
  b.slots[2].hit[3] = 7;          // a band of a weapon slot
  b.slots[7].breakage = 1;        // a melee slot
  const UnitDifferences d = unit_differences(a, b);
  // The whole text is compared, so this also shows that none of the five changes moves a figure.
  // Indices count from 0 and labels from 1: slots[2].hit[3] is 武器3 命中[4], while slots[7] is 格闘2,
  // as the melee slots have their own count.
  EXPECT_EQ(differences_text(d),
            "2:1 spare_02_1: \"\" → (null)\n"
            "5:1 ドーラー pilot_name: (null) → \"a\\x1b\"b\"\n"
            "19:1 武器1 貫通力[1] slots[0].penetration[0]: 0 → 2\n"
            "26:9 武器3 命中[4] slots[2].hit[3]: 0 → 7\n"
            "43:3 格闘2 破損 slots[7].breakage: 0 → 1\n"_sj.str());
  // In JSON an absent text is null, an empty one "".
  JsonWriter json;
  const std::string line = differences_json(json, "a.dat", "b.dat", d);
  EXPECT_NE(line.find("{\"member\":\"spare_02_1\",\"label\":\"\",\"line\":2,\"field\":1,"
                      "\"a\":\"\",\"b\":null}"),
            line.npos)
      << line;
  EXPECT_NE(line.find("\"a\":null,\"b\":\"a\\u001b\\\"b\"}"), line.npos) << line;
}

TEST(UnitDiff, FiguresThatChangeFollowTheMembers) {
  UnitRecord a;
  UnitRecord b = a;
  b.engine_weight = 10;
  const UnitDifferences d = unit_differences(a, b);
  ASSERT_EQ(d.members.size(), 1u);
  ASSERT_FALSE(d.figures.empty());
  EXPECT_EQ(d.figures[0].name, "weight");
  EXPECT_EQ(d.figures[0].a, 0);
  EXPECT_EQ(d.figures[0].b, 10);
  JsonWriter json;
  const std::string line = differences_json(json, "a.dat", "b.dat", d);
  // The labels are expected without _sj: the Shift-JIS of the lists has become UTF-8 in the JSON.
  // The match stops after the first figure, since the engine's weight may move others too.
  EXPECT_TRUE(line.starts_with(
      "{\"a\":\"a.dat\",\"b\":\"b.dat\",\"members\":[{\"member\":\"engine_weight\","
      "\"label\":\"機体重量 ENGIN\",\"line\":13,\"field\":2,\"a\":0,\"b\":10}],"
      "\"figures\":[{\"name\":\"weight\",\"label\":\"重量\",\"a\":0,\"b\":10}"))
      << line;
  EXPECT_TRUE(line.ends_with("]}\n")) << line;
}

}  // namespace
}  // namespace qm
