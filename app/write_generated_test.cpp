// --write of generated well-formed units with absent texts: the written
// file's /W2 report is the original's, but for the "(null)" it printed
// for an absent text; no weapon row or total changes, no file shifts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/run.h"
#include "platform/cp932_decoder.h"
#include "platform/sink.h"
#include "sjis/literal.h"
#include "support/generated_units.h"
#include "support/temp_dir.h"
#include "unitfile/unit_loader.h"
#include "unitfile/unit_writer.h"

namespace qm {
namespace {

struct Ran {
  int status;
  std::string out;
};

Ran run(const std::vector<std::string>& args) {
  StringSink out;
  StringSink err;
  int status = run_arguments(args, out, err);
  return {status, out.text};
}

// The rows of the weapons table, between its rule and its totals line.
std::vector<std::string> weapon_rows(const std::string& report) {
  std::vector<std::string> rows;
  std::size_t at = report.find("------------------------ --------- ");
  if (at == std::string::npos) return rows;
  for (at = report.find('\n', at) + 1; at < report.size();) {
    std::size_t end = report.find('\n', at);
    std::string line = report.substr(at, end - at);
    if (line.starts_with("総合防御率"_sj.str())) break;
    rows.push_back(line);
    at = end + 1;
  }
  return rows;
}

std::string totals(const std::string& report) {
  std::size_t at = report.find("総合防御率"_sj.str());
  return at == std::string::npos ? std::string() : report.substr(at, report.find('\n', at) - at);
}

std::string without_null(std::string report) {
  for (std::size_t at; (at = report.find("(null)")) != std::string::npos;) report.erase(at, 6);
  return report;
}

TEST(WriteGenerated, WellFormedUnitsKeepTheirReportButForNull) {
  const test::TempDir dir;
  const std::string written = (dir.path() / "written.dat").string();
  int with_null = 0;
  int rows = 0;
  for (std::uint32_t i = 1; i <= 1555; ++i) {
    SCOPED_TRACE(i);
    const std::string original =
        dir.write("original.dat", test::generated_unit_file(test::UnitFamily::kAbsentTexts, i));
    // Well-formed: --check passes it, with warnings for its empty fields.
    ASSERT_EQ(run({"--check", original}).status, 0);
    ASSERT_EQ(run({"--force", "--write=" + written, original}).status, 0);
    // No field shifts: the written file loads back as the original, each
    // absent text empty.
    std::unique_ptr<UnitRecord> before = std::move(load_unit(original).unit);
    std::unique_ptr<UnitRecord> after = std::move(load_unit(written).unit);
    ASSERT_TRUE(before && after);
    ASSERT_EQ(members_that_differ(*before, *after), std::vector<std::string>{});
    const std::string a = run({"/W2", original}).out;
    const std::string b = run({"/W2", written}).out;
    EXPECT_EQ(weapon_rows(b).size(), weapon_rows(a).size());
    EXPECT_EQ(totals(b), totals(a));
    EXPECT_EQ(b, without_null(a));
    with_null += a.find("(null)") != std::string::npos ? 1 : 0;
    rows += static_cast<int>(weapon_rows(a).size());
  }
  // The family has what the old writer turned into data.
  EXPECT_GT(with_null, 500);
  EXPECT_GT(rows, 1555);
}

}  // namespace
}  // namespace qm
