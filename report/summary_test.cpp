#include "report/summary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sjis/literal.h"

namespace qm {
namespace {

SummaryRow row(std::string file, std::string mech, std::int16_t weight, std::int16_t hit) {
  SummaryRow r;
  r.file = std::move(file);
  r.mech_name = std::move(mech);
  r.pilot_name = "ジョー"_sj.str();
  r.total_weight = weight;
  r.reaction = 64;
  r.movement = 7;
  r.hit = hit;
  r.evasion = 52;
  r.escape = 35;
  r.funds = 48000;
  r.weapons = 3;
  r.defense_rate = 30;
  r.hit_taken_rate = -5;
  return r;
}

std::vector<std::string> files_of(const std::vector<SummaryRow>& rows) {
  std::vector<std::string> files;
  for (const SummaryRow& r : rows) files.push_back(r.file);
  return files;
}

TEST(SummaryTable, NamesFittedAndNumbersRightAligned) {
  std::vector<SummaryRow> rows = {
      row("a.dat", "ブルーファルコン改二型"_sj.str(), 264, 49),
      row("long_file_name_of_a_unit.dat", "ｼﾙﾌｨｰﾄﾞ"_sj.str(), -300, 7),
  };
  std::string expected =
      "ファイル                 機体             ドーラー       重量 反応 移動   AT   DF  ESC"
      "      資金 武器 防御 被弾\n"
      "a.dat                    ﾌﾞﾙｰﾌｧﾙｺﾝ改二型  ジョー          264   64    7   49   52   35"
      "     48000    3   30   -5\n"
      "long                     ｼﾙﾌｨｰﾄﾞ          ジョー         -300   64    7    7   52   35"
      "     48000    3   30   -5\n"
      "ユニット数：2\n"_sj.str();
  EXPECT_EQ(summary_table(rows), expected);
}

TEST(SummaryTable, EveryRowAsWideAsTheHeading) {
  std::vector<SummaryRow> rows = {row("x.dat", "機体名がとても長いメカの名前"_sj.str(), 1, 1),
                                  row("y.dat", "", 32767, -9999)};
  std::string table = summary_table(rows);
  std::size_t heading = table.find('\n');
  std::size_t first = table.find('\n', heading + 1);
  std::size_t second = table.find('\n', first + 1);
  EXPECT_EQ(first - heading - 1, heading);
  EXPECT_EQ(second - first - 1, heading);
}

TEST(SummaryCsv, QuotesOnlyWhereNeeded) {
  std::vector<SummaryRow> rows = {row("a,b.dat", "Say \"hi\"", 264, 49), row("c.dat", "", 1, 2)};
  rows[1].pilot_name = "two\nlines";
  std::string expected =
      "file,mech,pilot,weight,reaction,movement,at,df,esc,funds,weapons,defense,hit_taken\r\n"
      "\"a,b.dat\",\"Say \"\"hi\"\"\",ジョー,264,64,7,49,52,35,48000,3,30,-5\r\n"
      "c.dat,,\"two\nlines\",1,64,7,2,52,35,48000,3,30,-5\r\n"_sj.str();
  EXPECT_EQ(summary_csv(rows), expected);
}

TEST(SummarySort, KeysDirectionsAndTies) {
  std::vector<SummaryRow> rows = {row("1", "b", 300, 5), row("2", "a", 200, 5),
                                  row("3", "c", 300, 9), row("4", "a", 100, 5)};
  struct Case {
    const char* key;
    std::vector<std::string> order;
  } cases[] = {
      {"weight", {"4", "2", "1", "3"}},  // 1 and 3 tie: command-line order
      {"-weight", {"1", "3", "2", "4"}}, {"at", {"1", "2", "4", "3"}},
      {"-at", {"3", "1", "2", "4"}},     {"mech", {"2", "4", "1", "3"}},
      {"-file", {"4", "3", "2", "1"}},
  };
  for (const Case& c : cases) {
    std::optional<SummarySort> sort = parse_summary_sort(c.key);
    ASSERT_TRUE(sort) << c.key;
    std::vector<SummaryRow> sorted = rows;
    sort_summary(sorted, *sort);
    EXPECT_EQ(files_of(sorted), c.order) << c.key;
  }
  for (const char* bad : {"", "-", "Weight", "--weight", "weigh"}) {
    EXPECT_FALSE(parse_summary_sort(bad)) << bad;
  }
}

}  // namespace
}  // namespace qm
