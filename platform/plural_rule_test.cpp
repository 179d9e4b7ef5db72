#include "platform/plural_rule.h"

#include <gtest/gtest.h>

#include <string>

namespace qm {
namespace {

// The rules of several languages, with the form each gives for a count.
TEST(PluralIndex, EvaluatesTheRulesCatalogsWrite) {
  const std::string slavic =
      "(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2)";
  struct Case {
    std::string rule;
    unsigned long n;
    unsigned long form;
  } cases[] = {
      {"0", 7, 0},
      {"n != 1", 1, 0},
      {"n != 1", 0, 1},
      {"n>1", 1, 0},
      {"n>1", 2, 1},
      {slavic, 1, 0},
      {slavic, 11, 2},
      {slavic, 21, 0},
      {slavic, 22, 1},
      {slavic, 12, 2},
      {slavic, 5, 2},
      {"n==0 ? 0 : n==1 ? 1 : 2", 0, 0},
      {"n==0 ? 0 : n==1 ? 1 : 2", 1, 1},
      {"n==0 ? 0 : n==1 ? 1 : 2", 9, 2},
      {"!(n <= 2)", 3, 1},
      {"!!n", 5, 1},
      {"n*2-1/1+n%3", 4, 8},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(plural_index(c.rule, c.n), c.form) << c.rule << " for " << c.n;
  }
}

TEST(PluralIndex, GivesNothingForWhatIsNoRule) {
  for (const char* rule : {"", "n +", "n n", "n ? 1", "n ? x : 1", "(n", "n)", "x", "n = 1", "!= 1",
                           "n / 0", "n % (n - n)", "n | 1", "n & 1"}) {
    EXPECT_EQ(plural_index(rule, 3), std::nullopt) << rule;
  }
  // A rule nested past any a catalog writes is refused, not a deep stack.
  EXPECT_EQ(plural_index(std::string(100000, '(') + "n" + std::string(100000, ')'), 1),
            std::nullopt);
  EXPECT_EQ(plural_index(std::string(100000, '!') + "n", 1), std::nullopt);
  EXPECT_EQ(plural_index(std::string(10, '(') + "n" + std::string(10, ')'), 1), 1u);
}

}  // namespace
}  // namespace qm
