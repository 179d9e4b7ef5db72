#include "report/report.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "report/sections.h"
#include "sjis/literal.h"
#include "support/captured_output.h"
#include "support/example_unit.h"
#include "support/failing_allocation.h"
#include "support/report_levels.h"

namespace qm {
namespace {

// Golden reports are Shift-JIS text worked out by hand from the section
// formats; view one with iconv -f CP932 -t UTF-8 report/testdata/NAME.
std::string golden(const char* name) {
  std::ifstream file(std::string(QMVIEW_SOURCE_DIR "/report/testdata/") + name, std::ios::binary);
  EXPECT_TRUE(file) << name;
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

CapturedOutput report(const UnitRecord& unit, const ReportOptions& options) {
  return capture_output([&](Streams& s) { print_report(unit, options, s.out, s.memory); });
}

// A unit without a pilot whose names are all absent; no engine, so
// reaction and movement are 0 whatever else it holds.
UnitRecord nameless_unit() {
  UnitRecord u;
  u.mechanic_level = -160;
  u.mech_price = 100;
  u.cash = -500;
  u.frame_weight = 50;
  u.thruster_bonus = 4;
  u.pilot_evade = -3;
  u.pilot_age = 30;
  u.wins = 2;
  u.reaction = 12;
  u.movement = 34;
  return u;
}

const std::string kSeparator = std::string(79, '-') + "\n";

// The weapons tables are left out (level 0): they are tested on their own.
TEST(Report, GoldenDefaultLevels) {
  CapturedOutput got = report(example_unit(), test::with_sections({{'W', 0}}));
  EXPECT_EQ(got.out, golden("default.txt"));
  EXPECT_EQ(got.err, "");
}

TEST(Report, GoldenDetailedPilotBodyAndAction) {
  EXPECT_EQ(
      report(example_unit(), test::with_sections({{'D', 2}, {'G', 2}, {'A', 2}, {'W', 0}})).out,
      golden("detailed.txt"));
}

TEST(Report, GoldenNoPilotAndAbsentNames) {
  // Level 3 acts as 2 in every section.
  EXPECT_EQ(
      report(nameless_unit(),
             test::with_sections({{'D', 3}, {'M', 3}, {'G', 3}, {'A', 3}, {'E', 3}, {'W', 0}}))
          .out,
      golden("absent.txt"));
}

TEST(Report, AllSectionsOffLeavesTheSeparators) {
  EXPECT_EQ(report(example_unit(), test::with_sections({}, 0)).out, kSeparator + kSeparator);
  EXPECT_EQ(report(example_unit(),
                   test::with_sections({{'D', -1}, {'M', -5}, {'A', -32768}, {'W', -2}}, 0))
                .out,
            kSeparator + kSeparator);
}

TEST(Report, HighLevelsActAsTwo) {
  // Section by section, so that each is held to it alone; the weapons
  // give the detailed table, not none.
  for (const Section& section : report_sections()) {
    for (std::int16_t high : {3, 7, 100, 32767}) {
      EXPECT_EQ(report(example_unit(), test::only_section(section.letter, high)).out,
                report(example_unit(), test::only_section(section.letter, 2)).out)
          << section.letter << high;
    }
  }
}

TEST(Report, SectionsComeInOrderEachUnderItsOwnLevel) {
  const std::string pilot = "ドーラー"_sj.str(), mechanic = "メカニック"_sj.str(),
                    body = "機体　"_sj.str(), action = "行動修正"_sj.str(),
                    equipment = "コンピュータ"_sj.str();
  std::string all = report(example_unit(), test::with_sections({{'W', 0}})).out;
  EXPECT_LT(all.find(pilot), all.find(mechanic));
  EXPECT_LT(all.find(mechanic), all.find(body));
  EXPECT_LT(all.find(body), all.find(action));
  EXPECT_LT(all.find(action), all.find(equipment));

  std::string some = report(example_unit(), test::with_sections({{'M', 1}, {'A', 1}}, 0)).out;
  EXPECT_EQ(some.find(pilot), std::string::npos);
  EXPECT_NE(some.find(mechanic), std::string::npos);
  EXPECT_EQ(some.find(body), std::string::npos);
  EXPECT_NE(some.find(action), std::string::npos);
  EXPECT_EQ(some.find(equipment), std::string::npos);
}

TEST(Report, CallersRecordIsUnchanged) {
  const UnitRecord loaded = example_unit();
  UnitRecord unit = loaded;
  report(unit, test::with_sections({}, 2));
  EXPECT_EQ(unit, loaded);
  EXPECT_EQ(unit.total_weight, 999);  // the file's values, not the computed ones
  EXPECT_EQ(unit.reaction, 99);
  EXPECT_EQ(unit.movement, 99);
}

TEST(Report, LentRecordGetsItsOwnStringsBack) {
  // The run loop lends its record: the same report, no string copied, and
  // the record as it was, also when the report runs out of memory.
  UnitRecord unit = example_unit();
  unit.mech_name = std::string(100000, 'M');
  unit.spare_02_1 = std::string(100000, 's');
  const UnitRecord loaded = unit;
  const char* mech_name = unit.mech_name->data();
  const char* spare = unit.spare_02_1->data();
  const ReportOptions all = test::with_sections({}, 2);
  const std::string whole = report(loaded, all).out;

  CapturedOutput got =
      capture_output([&](Streams& s) { print_report(unit, all, s.out, s.memory); });
  EXPECT_EQ(got.out, whole);
  EXPECT_EQ(unit, loaded);
  EXPECT_EQ(unit.mech_name->data(), mech_name);
  EXPECT_EQ(unit.spare_02_1->data(), spare);

  for (int skip = 0; skip < 3; ++skip) {
    test::FailingAllocation failing(skip);
    got = capture_output([&](Streams& s) { print_report(unit, all, s.out, s.memory); });
    EXPECT_TRUE(failing.failed());
    EXPECT_EQ(unit, loaded) << skip;
  }
}

// Texts longer than the buffer a line is built in (150 to 200 bytes), in
// every section at both levels: the sanitizer build sees any write past
// it, and the pilot's name, which the report never cuts, is there whole.
TEST(Report, TextsLongerThanALineComeThroughWhole) {
  for (std::size_t size : {151, 199, 243, 255, 257, 301}) {
    UnitRecord unit = example_unit();
    auto long_text = [&](char first) {
      std::string text(1, first);
      while (text.size() < size) text += "\x8B\x40";  // 機
      return text;
    };
    unit.pilot_name = long_text('P');
    unit.mech_name = long_text('B');
    unit.mechanic_name = long_text('M');
    for (WeaponSlot& slot : unit.slots) slot.name = long_text('W');
    for (const ReportOptions& options : {test::with_sections({}, 1), test::with_sections({}, 2)}) {
      CapturedOutput out = report(unit, options);
      EXPECT_EQ(out.err, "") << size;
      EXPECT_NE(out.out.find("\x81\x46" + *unit.pilot_name), std::string::npos) << size;
    }
  }
}

TEST(Report, RunningOutOfMemoryAnywhereIsReportedOnce) {
  // Each allocation of the report fails in turn. The trimmed computer name
  // is the one copy whose failure leaves out just that item; any other
  // abandons the report where it stands. Either way the message comes once.
  UnitRecord unit = example_unit();
  unit.computer_name = "Tactical Computer Mk2  ";  // too long for a short string
  const ReportOptions all = test::with_sections({{'W', 0}}, 2);
  const std::string whole = report(unit, all).out;
  const std::string computer_item = "コンピュータ：Tactical Comput[Level 2] "_sj.str();
  std::string without_computer = whole;
  ASSERT_NE(whole.find(computer_item), std::string::npos);
  without_computer.erase(whole.find(computer_item), computer_item.size());
  const std::string message = "メモリが足りません！: "_sj.str() + std::strerror(ENOMEM) + "\n";

  int abandoned = 0;
  int item_left_out = 0;
  for (int skip = 0;; ++skip) {
    CapturedOutput got;
    bool failed = false;
    {
      test::FailingAllocation failing(skip);
      got = report(unit, all);
      failed = failing.failed();
    }
    if (!failed) {
      EXPECT_EQ(got.out, whole);
      EXPECT_EQ(got.err, "");
      break;
    }
    EXPECT_EQ(got.err, message) << skip;
    if (got.out == without_computer) {
      ++item_left_out;
    } else {
      EXPECT_LT(got.out.size(), whole.size()) << skip;
      EXPECT_EQ(got.out, whole.substr(0, got.out.size())) << skip;
      ++abandoned;
    }
  }
  EXPECT_EQ(item_left_out, 1);
  EXPECT_GT(abandoned, 10);
}

}  // namespace
}  // namespace qm
