#include "app/usage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/modes.h"
#include "app/options.h"
#include "report/sections.h"
#include "report/summary.h"

namespace qm {
namespace {

std::vector<std::string> lines_of_file(const std::string& name) {
  std::ifstream in(std::string(QMVIEW_SOURCE_DIR) + "/" + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The options as the tables list them: "/D" for a section, "--name" for a
// long option, in the order of --help.
std::vector<std::string> options_of_the_tables() {
  std::vector<std::string> options;
  for (const Section& s : report_sections()) options.push_back(std::string("/") + s.letter);
  for (const LongOption& o : output_options()) options.push_back("--" + std::string(o.name));
  for (const OutputMode& m : output_modes()) {
    if (!m.option.empty()) options.push_back("--" + std::string(m.option));
  }
  for (const LongOption& o : mode_options()) options.push_back("--" + std::string(o.name));
  for (const LongOption& o : info_options()) options.push_back("--" + std::string(o.name));
  return options;
}

// An option's name as a document writes it, up to its value.
std::string option_name(std::string text) {
  std::size_t end = text.find_first_of("=[ `");
  return text.substr(0, end);
}

// The tags of a manual page's option list: each .TP of the section of
// options is followed by the option in bold, ".BI /D n" or ".B \-\-utf8".
std::vector<std::string> manual_page_options(const char* page = "doc/qmview.1",
                                             std::string_view heading = ".SH OPTIONS") {
  std::vector<std::string> lines = lines_of_file(page);
  std::vector<std::string> options;
  bool in_options = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].starts_with(".SH")) in_options = lines[i] == heading;
    if (!in_options || lines[i] != ".TP" || i + 1 == lines.size()) continue;
    std::string tag = lines[i + 1];
    tag = tag.substr(tag.find(' ') + 1);
    for (std::size_t at; (at = tag.find("\\-")) != std::string::npos;) tag.erase(at, 1);
    options.push_back(option_name(tag));
  }
  return options;
}

// The long options of the qmview commands the README shows, up to a pipe,
// a redirection or the end of the quote: "--summary=csv" as "--summary".
std::vector<std::string> readme_long_options(const char* readme = "README.md") {
  std::vector<std::string> options;
  for (const std::string& line : lines_of_file(readme)) {
    for (std::size_t at = line.find("qmview "); at != std::string::npos;
         at = line.find("qmview ", at + 1)) {
      if (at > 0 && std::string_view(" $`").find(line[at - 1]) == std::string_view::npos) continue;
      std::size_t end = line.find_first_of("|>`;&()", at);
      std::istringstream words(line.substr(at, end == std::string::npos ? end : end - at));
      for (std::string word; words >> word;) {
        if (word.starts_with("--") && word.size() > 2) options.push_back(option_name(word));
      }
    }
  }
  return options;
}

// The manual page lists the options of the tables, in the order of --help:
// a section or option added to a table shows up there only once written.
TEST(Usage, ManualListsTheOptionsOfTheTables) {
  const std::vector<std::string> tables = options_of_the_tables();
  ASSERT_FALSE(tables.empty());
  EXPECT_EQ(manual_page_options(), tables);
  // The Japanese page too, which is translated by hand.
  EXPECT_EQ(manual_page_options("doc/qmview.ja.1", ".SH オプション"), tables);
}

// The README shows a few options by example and lists none: each it names
// is an option of the tables, so an example cannot outlive its option.
TEST(Usage, ReadmeNamesOnlyOptionsOfTheTables) {
  const std::vector<std::string> tables = options_of_the_tables();
  for (const char* readme : {"README.md", "README.ja.md"}) {
    const std::vector<std::string> named = readme_long_options(readme);
    EXPECT_FALSE(named.empty()) << readme;
    for (const std::string& option : named) {
      EXPECT_TRUE(std::ranges::count(tables, option) == 1) << readme << ": " << option;
    }
  }
}

// The keys that the manual page's SUMMARY lists (".TP" then ".B key"),
// and those --help lists, are the summary's columns, in table order.
TEST(Usage, DocumentsListTheSummaryKeysOfTheTable) {
  std::vector<std::string> table;
  for (const SummaryColumn& c : summary_columns()) table.emplace_back(c.key);
  std::vector<std::string> manual;
  const std::vector<std::string> lines = lines_of_file("doc/qmview.1");
  bool in_summary = false;
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    if (lines[i].starts_with(".SH")) in_summary = lines[i] == ".SH SUMMARY";
    if (in_summary && lines[i] == ".TP" && lines[i + 1].starts_with(".B ")) {
      manual.push_back(lines[i + 1].substr(3));
    }
  }
  EXPECT_EQ(manual, table);
  std::vector<std::string> help;
  std::istringstream text(help_text().substr(help_text().find("Keys of the summary's columns")));
  std::string line;
  std::getline(text, line);
  while (std::getline(text, line) && line.starts_with("  ")) {
    help.push_back(line.substr(2, line.find(' ', 2) - 2));
  }
  EXPECT_EQ(help, table);
}

// Every option of the tables is in --help, in table order.
TEST(Usage, HelpListsTheTables) {
  const std::string help = help_text();
  std::size_t at = 0;
  for (const std::string& option : options_of_the_tables()) {
    std::string shown = option.starts_with("/") ? "  " + option + "n   " : "      " + option;
    std::size_t found = help.find(shown, at);
    EXPECT_NE(found, std::string::npos) << option;
    if (found != std::string::npos) at = found;
  }
}

}  // namespace
}  // namespace qm
