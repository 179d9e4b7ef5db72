#include "report/member_words.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

namespace qm {
namespace {

// Every member the file holds is in one of the groups, so that the
// editor leaves none out; the dropped field is in none.
TEST(MemberGroups, EveryMemberIsInAGroupOfTheOrder) {
  const std::vector<std::string>& order = member_group_order();
  for (const FieldInfo& field : unit_fields()) {
    const std::string group = member_group(field);
    if (field.letter == '*') {
      EXPECT_TRUE(group.empty());
      continue;
    }
    EXPECT_NE(std::find(order.begin(), order.end(), group), order.end())
        << member_name(field) << " is in \"" << group << "\"";
  }
}

TEST(MemberGroups, NamesSlotsByTheirNumbersFromOne) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"slots[0].name", "武器1"}, {"slots[2].hit[4]", "武器3"}, {"slots[6].hit[0]", "格闘1"},
      {"slots[9].s_38", "格闘4"}, {"spare_46_1", "予備"},       {"armor_left_leg", "装甲"},
  };
  int seen = 0;
  for (const FieldInfo& field : unit_fields()) {
    const std::string name = member_name(field);
    for (const auto& [member, group] : cases) {
      if (name != member) continue;
      EXPECT_EQ(member_group(field), group) << name;
      ++seen;
    }
  }
  EXPECT_EQ(seen, 6);
}

}  // namespace
}  // namespace qm
