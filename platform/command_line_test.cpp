#include "platform/command_line.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

struct SplitCase {
  std::u16string line;
  std::vector<std::u16string> texts;  // the program name first
  std::vector<bool> quoted;
};

// The runtime's own examples and the corners around them.
TEST(SplitCommandLine, CutsAsTheRuntimeDoes) {
  const SplitCase cases[] = {
      {u"qmview a b", {u"qmview", u"a", u"b"}, {false, false, false}},
      {u"qmview  \t a\t\tb  ", {u"qmview", u"a", u"b"}, {false, false, false}},
      {u"qmview", {u"qmview"}, {false}},
      {u"", {u""}, {false}},
      {u"\"C:\\Program Files\\q\\qmview.exe\" /W2",
       {u"C:\\Program Files\\q\\qmview.exe", u"/W2"},
       {true, false}},
      // The program name keeps its backslashes, even before a quote.
      {u"\"C:\\q\\\" x", {u"C:\\q\\", u"x"}, {true, false}},
      {u"p \"a b c\" d e", {u"p", u"a b c", u"d", u"e"}, {false, true, false, false}},
      {u"p \"ab\\\"c\" \"\\\\\" d", {u"p", u"ab\"c", u"\\", u"d"}, {false, true, true, false}},
      {u"p a\\\\\\b d\"e f\"g h", {u"p", u"a\\\\\\b", u"de fg", u"h"}, {false, false, true, false}},
      {u"p a\\\\\\\"b c d", {u"p", u"a\\\"b", u"c", u"d"}, {false, true, false, false}},
      {u"p a\\\\\\\\\"b c\" d e", {u"p", u"a\\\\b c", u"d", u"e"}, {false, true, false, false}},
      // Two quotes inside a quoted part keep one, and the part goes on.
      {u"p a\"b\"\" c d", {u"p", u"ab\" c d"}, {false, true}},
      {u"p \"\" x", {u"p", u"", u"x"}, {false, true, false}},
      // An unclosed quote runs to the end of the line.
      {u"p \"a b", {u"p", u"a b"}, {false, true}},
      {u"p a\\", {u"p", u"a\\"}, {false, false}},
      // Any double quote counts as quoting, an escaped one too.
      {u"p *.dat \"*.dat\" a\"*\".dat \\\"*.dat",
       {u"p", u"*.dat", u"*.dat", u"a*.dat", u"\"*.dat"},
       {false, false, true, true, true}},
      // 表 is one UTF-16 unit; its Shift-JIS trail byte 0x5C plays no part.
      {u"p \"表\" 表\\x", {u"p", u"表", u"表\\x"}, {false, true, false}},
  };
  for (const SplitCase& c : cases) {
    std::vector<CommandLineArgument> args = split_command_line(c.line);
    std::vector<std::u16string> texts;
    std::vector<bool> quoted;
    for (const CommandLineArgument& a : args) {
      texts.push_back(a.text);
      quoted.push_back(a.quoted);
    }
    EXPECT_EQ(texts, c.texts) << "line " << testing::PrintToString(c.line);
    EXPECT_EQ(quoted, c.quoted) << "line " << testing::PrintToString(c.line);
  }
}

}  // namespace
}  // namespace qm
