#include "report/summary.h"
#include "platform/file_name_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sink.h"
#include "report/summary_csv.h"
#include "report/summary_filter.h"
#include "report/summary_table.h"
#include "sjis/fit.h"
#include "sjis/literal.h"

namespace qm {
namespace {

// A row whose names and figures are given by key; the other figures 0.
struct Value {
  std::string_view key;
  std::string text;
  std::int64_t number = 0;
};
SummaryRow row(std::string file, std::vector<Value> values) {
  SummaryRow r;
  r.file = file;
  for (const SummaryColumn& c : summary_columns()) {
    SummaryCell cell;
    if (c.kind == SummaryKind::kFile) cell.text = file;
    for (const Value& v : values) {
      if (v.key == c.key) cell = SummaryCell{v.text, v.number};
    }
    r.cells.push_back(cell);
  }
  return r;
}

SummaryColumns columns(std::string_view keys) { return *parse_summary_columns(keys); }

std::string table(const std::vector<SummaryRow>& rows, const SummaryColumns& shown,
                  SummaryTableFit fit = {}) {
  StringSink out;
  write_summary_table(out, rows, shown, fit);
  return out.text;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0, end; (end = text.find('\n', at)) != text.npos; at = end + 1) {
    lines.push_back(text.substr(at, end - at));
  }
  return lines;
}

TEST(SummaryTable, InAPipeEveryColumnWholeAndNoTwoValuesTouch) {
  // A name longer than its terminal width stays whole, a figure wider
  // than its heading widens its column, and the sum widens it further.
  std::vector<SummaryRow> rows = {
      row("league/a.dat", {{"mech", "ブルーファルコン改二型"_sj.str()},
                           {"weight", {}, 264},
                           {"funds", {}, 2147483647}}),
      row("b.dat", {{"mech", "ｼﾙﾌｨｰﾄﾞ"_sj.str()}, {"weight", {}, -32768}, {"funds", {}, 1}}),
  };
  EXPECT_EQ(table(rows, columns("mech,weight,funds,file")),
            "機体                       重量         資金 ファイル\n"
            "ブルーファルコン改二型      264   2147483647 league/a.dat\n"
            "ｼﾙﾌｨｰﾄﾞ                  -32768            1 b.dat\n"
            "合計                     -32504   2147483648\n"
            "平均                   -16252.0 1073741824.0\n"
            "ユニット数：2\n"_sj.str());
  // Numbers only: the labels come after them.
  EXPECT_EQ(table(rows, columns("weight")),
            "    重量\n"
            "     264\n"
            "  -32768\n"
            "  -32504 合計\n"
            "-16252.0 平均\n"
            "ユニット数：2\n"_sj.str());
  // A file name in Shift-JIS takes a column a byte; one in UTF-8 a column
  // a character, two for a wide one. (Windows gives every name in code
  // page 932.)
  if (file_names_are_cp932()) return;
  rows = {row("ﾕﾆｯﾄ.dat"_sj.str(), {{"weight", {}, 1}}), row("ユニット.dat", {{"weight", {}, 2}})};
  EXPECT_EQ(table(rows, columns("file,weight")),
            "ファイル     重量\n"
            "ﾕﾆｯﾄ.dat        1\n"_sj.str() +
                "ユニット.dat    2\n" +
                "合計            3\n"
                "平均          1.5\n"
                "ユニット数：2\n"_sj.str());
}

TEST(SummaryTable, AtATerminalFitsTheWidthAndNamesTheFolder) {
  std::vector<SummaryRow> rows;
  for (int i = 0; i < 30; ++i) {
    rows.push_back(row("/home/gm/leagues/2026/spring/unit" + std::to_string(i) + ".dat",
                       {{"mech", "機体名がとても長いメカの名前"_sj.str()},
                        {"pilot", "ジョー"_sj.str()},
                        {"weight", {}, 100 + i},
                        {"funds", {}, 123456789},
                        {"hit_taken", {}, -5}}));
  }
  const std::vector<std::string> lines =
      lines_of(table(rows, default_table_columns(), SummaryTableFit{80, false}));
  for (const std::string& line : lines) EXPECT_LE(line.size(), 80u) << line;
  // The figures of the highest ranks went, and the heading says so.
  EXPECT_EQ(lines[0], "省略した列：被弾 防御 武器（--columns=all で全列）"_sj.str());
  EXPECT_EQ(lines[2].substr(0, 17), *fit_to_width(16, "機体名がとても長いメカの名前"_sj) + " ");
  EXPECT_TRUE(lines[2].ends_with(" unit0.dat")) << lines[2];
  EXPECT_TRUE(lines[31].ends_with(" unit29.dat")) << lines[31];
  EXPECT_EQ(lines[34], "フォルダ：/home/gm/leagues/2026/spring/"_sj.str());
  EXPECT_EQ(lines[35], "ユニット数：30"_sj.str());
  // On a terminal too narrow for any figure they all go, in rank order,
  // named in lines that fit it (under the first name where there is room),
  // and the names and the file stay.
  const std::vector<std::string> narrow =
      lines_of(table(rows, default_table_columns(), SummaryTableFit{40, false}));
  EXPECT_EQ(narrow[0], "省略した列：被弾 防御 武器 資金 移動"_sj.str());
  EXPECT_EQ(narrow[1], "            反応 ESC DF AT"_sj.str());
  EXPECT_EQ(narrow[2], "            重量（--columns=all で全列）"_sj.str());
  EXPECT_EQ(narrow[3], "機体             ドーラー ファイル"_sj.str());
  const std::vector<std::string> narrowest =
      lines_of(table(rows, default_table_columns(), SummaryTableFit{20, false}));
  EXPECT_EQ(narrowest[0], "省略した列：被弾"_sj.str());
  EXPECT_EQ(narrowest[1], "防御 武器 資金 移動"_sj.str());
  EXPECT_EQ(narrowest[2], "反応 ESC DF AT"_sj.str());
  EXPECT_EQ(narrowest[3], "重量（--columns=all で全列）"_sj.str());
  // Columns chosen are all shown, whatever the width.
  EXPECT_EQ(lines_of(table(rows, columns("hit_taken,funds,file"), {20, true}))[0],
            "被弾        資金 ファイル"_sj.str());
}

// At a terminal a name of exactly its column's 16 columns stands whole;
// one longer is cut, at a space where it has one.
TEST(SummaryTable, AtATerminalANameOfExactlyItsColumnsWidthStandsWhole) {
  const std::string kana = "ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀ"_sj.str();
  std::vector<SummaryRow> rows = {row("a.dat", {{"mech", "ABCDEFGH IJKLMNOPQ"}}),
                                  row("b.dat", {{"mech", "ABCDEFGHIJKLMNOP"}}),
                                  row("c.dat", {{"mech", kana}})};
  const std::vector<std::string> lines =
      lines_of(table(rows, columns("mech,file"), SummaryTableFit{80, false}));
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[1], "ABCDEFGH         a.dat");
  EXPECT_EQ(lines[2], "ABCDEFGHIJKLMNOP b.dat");
  EXPECT_EQ(lines[3], kana + " c.dat");
}

// The folder that all names share is cut at a "/", or at a "\\" while the
// name is ASCII: in Shift-JIS 0x5C is also the second byte of 表 or ソ.
TEST(SummaryTable, AtATerminalTheSharedFolderEndsAtASeparator) {
  struct Case {
    std::vector<std::string> files;
    std::string folder;  // the last line but one, or "" for none
  } cases[] = {
      {{"C:\\league\\a.dat", "C:\\league\\b.dat"}, "フォルダ：C:\\league\\"_sj.str()},
      {{"表\\a.dat"_sj.str(), "表\\b.dat"_sj.str()}, ""},
      {{"リーグ/表\\a.dat"_sj.str(), "リーグ/表\\b.dat"_sj.str()}, "フォルダ：リーグ/"_sj.str()},
      {{"league/a.dat", "leagues/b.dat"}, ""},
      {{"a/b.dat"}, "フォルダ：a/"_sj.str()},
      {{"a/b.dat.bak", "a/b.dat"}, "フォルダ：a/"_sj.str()},
  };
  for (const Case& c : cases) {
    std::vector<SummaryRow> rows;
    for (const std::string& f : c.files) rows.push_back(row(f, {{"weight", {}, 1}}));
    const std::vector<std::string> lines =
        lines_of(table(rows, columns("weight,file"), SummaryTableFit{80, false}));
    ASSERT_GE(lines.size(), 2u) << c.files[0];
    EXPECT_EQ(lines[lines.size() - 2], c.folder.empty() ? " 1.0 平均"_sj.str() : c.folder)
        << c.files[0];
  }
  // With no unit to show, the heading and the count.
  EXPECT_EQ(table({}, columns("mech,weight,file"), SummaryTableFit{80, false}),
            "機体 重量 ファイル\nユニット数：0\n"_sj.str());
}

TEST(SummaryTable, UnitsWithoutFiguresAreCountedAndNotShown) {
  std::vector<SummaryRow> rows = {row("a.dat", {{"weight", {}, 5}}),
                                  SummaryRow{"b.dat", {}, "out of memory"}};
  EXPECT_EQ(table(rows, columns("weight,file")),
            "重量 ファイル\n"
            "   5 a.dat\n"
            "   5 合計\n"
            " 5.0 平均\n"
            "ユニット数：1 (1 not shown: out of memory)\n"_sj.str());
  EXPECT_EQ(summary_csv(rows, columns("file,weight"), {}),
            "file,weight,error\r\na.dat,5,\r\nb.dat,,out of memory\r\n");
}

TEST(SummaryCsv, QuotesOnlyWhereNeededAndGivesTotalsWhenAsked) {
  std::vector<SummaryRow> rows = {
      row("a,b.dat", {{"mech", "Say \"hi\""}, {"pilot", "ジョー"_sj.str()}, {"weight", {}, 264}}),
      row("c.dat", {{"pilot", "two\nlines"}, {"weight", {}, 1}})};
  EXPECT_EQ(summary_csv(rows, columns("file,mech,pilot,weight"), {}),
            "file,mech,pilot,weight\r\n"
            "\"a,b.dat\",\"Say \"\"hi\"\"\",ジョー,264\r\n"
            "c.dat,,\"two\nlines\",1\r\n"_sj.str());
  SummaryCsvForm form;
  form.japanese_headings = true;
  form.totals = true;
  form.line_end = "\n";
  EXPECT_EQ(summary_csv(rows, columns("weight,pilot"), form),
            "重量,ドーラー\n264,ジョー\n1,\"two\nlines\"\n265,合計\n132.5,平均\n"_sj.str());
  EXPECT_EQ(summary_csv(rows, columns("weight"), form),
            "重量\n264\n1\n265,合計\n132.5,平均\n"_sj.str());
  // A unit without figures adds the error column, which the totals leave
  // empty, or label where no other column can; with no figures at all
  // there are no totals.
  const SummaryRow lost{"d.dat", {}, "out of memory"};
  EXPECT_EQ(
      summary_csv({rows[0], lost}, columns("weight,pilot"), form),
      "重量,ドーラー,エラー\n264,ジョー,\n,,out of memory\n264,合計,\n264.0,平均,\n"_sj.str());
  EXPECT_EQ(summary_csv({rows[0], lost}, columns("weight"), form),
            "重量,エラー\n264,\n,out of memory\n264,合計\n264.0,平均\n"_sj.str());
  EXPECT_EQ(summary_csv({lost}, columns("file,weight"), form),
            "ファイル,重量,エラー\nd.dat,,out of memory\n"_sj.str());
}

TEST(SummarySort, SeveralKeysDirectionsAndTies) {
  std::vector<SummaryRow> rows = {
      row("1", {{"mech", "b"}, {"weight", {}, 300}, {"at", {}, 5}}),
      row("2", {{"mech", "a"}, {"weight", {}, 200}, {"at", {}, 5}}),
      row("3", {{"mech", "c"}, {"weight", {}, 300}, {"at", {}, 9}}),
      row("4", {{"mech", "a"}, {"weight", {}, 100}, {"at", {}, 5}}),
      SummaryRow{"5", {}, "out of memory"},
  };
  struct Case {
    const char* keys;
    std::vector<std::string> order;
  } cases[] = {
      {"weight", {"4", "2", "1", "3", "5"}},  // 1 and 3 tie: command-line order
      {"-weight", {"1", "3", "2", "4", "5"}},    {"-weight,-at", {"3", "1", "2", "4", "5"}},
      {"at,-weight", {"1", "2", "4", "3", "5"}}, {"mech,weight", {"4", "2", "1", "3", "5"}},
      {"-file", {"4", "3", "2", "1", "5"}},
  };
  for (const Case& c : cases) {
    std::optional<std::vector<SummarySort>> sort = parse_summary_sort(c.keys);
    ASSERT_TRUE(sort) << c.keys;
    std::vector<SummaryRow> sorted = rows;
    sort_summary(sorted, *sort);
    std::vector<std::string> files;
    for (const SummaryRow& r : sorted) files.push_back(r.file);
    EXPECT_EQ(files, c.order) << c.keys;
  }
  // A row without figures goes last from wherever it stands; two of them
  // keep their order.
  std::vector<SummaryRow> lost_first = {rows[4], rows[0], SummaryRow{"6", {}, "out of memory"},
                                        rows[1]};
  sort_summary(lost_first, *parse_summary_sort("weight"));
  std::string order;
  for (const SummaryRow& r : lost_first) order += r.file;
  EXPECT_EQ(order, "2156");
  for (const char* bad : {"", "-", "Weight", "--weight", "weigh", "weight,", ",weight"}) {
    EXPECT_FALSE(parse_summary_sort(bad)) << bad;
  }
}

TEST(SummaryColumns, KeysAllAndErrors) {
  struct Case {
    const char* list;
    std::vector<std::string_view> keys;  // empty: refused
  } cases[] = {
      {"mech", {"mech"}},
      {"at,mech,at", {"at", "mech", "at"}},
      {"armor,mechanic_level,file", {"armor", "mechanic_level", "file"}},
      {"", {}},
      {"mech,", {}},
      {"mech,,at", {}},
      {"Mech", {}},
      {"all,mech", {}},
  };
  for (const Case& c : cases) {
    std::optional<SummaryColumns> parsed = parse_summary_columns(c.list);
    ASSERT_EQ(parsed.has_value(), !c.keys.empty()) << c.list;
    if (!parsed) continue;
    std::vector<std::string_view> keys;
    for (const SummaryColumn* col : *parsed) keys.push_back(col->key);
    EXPECT_EQ(keys, c.keys) << c.list;
  }
  EXPECT_EQ(parse_summary_columns("all")->size(), summary_columns().size());
  // The table's own: the names, the figures, then the file.
  SummaryColumns table = default_table_columns();
  EXPECT_EQ(table.front()->key, "mech");
  EXPECT_EQ(table.back()->key, "file");
}

TEST(SummaryFilter, ExpressionsOnNumbersAndNames) {
  const SummaryRow r = row(
      "league/unit1.dat",
      {{"mech", "ブルーファルコン"_sj.str()}, {"pilot", "星野ルカ"_sj.str()}, {"weight", {}, 300}});
  struct Case {
    const char* expression;
    int holds;  // 1, 0, or -1 for an expression that is refused
  } cases[] = {
      {"weight>300", 0},
      {"weight>=300", 1},
      {"weight<301", 1},
      {"weight<=299", 0},
      {"weight=300", 1},
      {"weight==300", 1},
      {"weight!=300", 0},
      {" weight > -1 ", 1},
      {"weight=+300", 1},
      {"pilot=星野ルカ"_sj.c_str(), 1},
      {"pilot~野ル"_sj.c_str(), 1},
      {"pilot~ル"_sj.c_str(), 1},
      {"pilot!=星野"_sj.c_str(), 1},
      {"pilot~"_sj.c_str(), 1},
      {"mech~ファル"_sj.c_str(), 1},
      {"file~unit1", 1},
      {"file=unit1.dat", 0},
      {"weight~3", -1},
      {"pilot>a"_sj.c_str(), -1},
      {"weight>3a", -1},
      {"weight>", -1},
      {"weight", -1},
      {"height>3", -1},
      {">3", -1},
      {"weight>99999999999999999999", -1},
      {"\tweight\t>=\t300\t", 1},
      {"weight>3.5", -1},
      {"hit_taken>=0", 1},
      {"weight>-9223372036854775808", 1},
      {"weight<9223372036854775807", 1},
      {"weight<9223372036854775808", -1},
  };
  for (const Case& c : cases) {
    // Names as the unit holds them, in Shift-JIS.
    std::optional<SummaryFilter> f = parse_summary_filter(c.expression);
    ASSERT_EQ(f.has_value(), c.holds >= 0) << c.expression;
    if (f) {
      EXPECT_EQ(summary_filters_hold(std::span(&*f, 1), r), c.holds == 1) << c.expression;
    }
  }
  // ~ matches at a character's start only: the trail byte of 野 (0x96EC)
  // and the lead of ル (0x838B) are not "\xEC\x83".
  std::optional<SummaryFilter> across = parse_summary_filter("pilot~\xEC\x83");
  ASSERT_TRUE(across);
  EXPECT_FALSE(summary_filters_hold(std::span(&*across, 1), r));
  // A row without figures is kept, so that its error shows.
  EXPECT_TRUE(summary_filters_hold(std::span(&*across, 1), SummaryRow{"x", {}, "out of memory"}));
}

}  // namespace
}  // namespace qm
