/*
 * Checks both steps of the text choice with tables of cases. The first test hands stream_text
 * made-up places; the second runs argument lists through parse_command_line into choose_text, so
 * it also relies on how options are parsed and shortened. The user's defaults are passed in as
 * values, which keeps the results independent of the environment the tests run in.
 */
#include "app/stream_text.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(StreamText, TheLocaleDecidesTheEncodingAndATerminalOnlyWhatIsSafe) {
  struct Case {
    const char* what;
    Encoding encoding;
    Ambiguous ambiguous;
    StreamPlace place;
    bool utf8;
    ColumnFill fill;
    bool terminal_safe;
  };
  // The values are terminal, locale_utf8 and ambiguous_narrow in that order; the last stays true
  // where it is left out, and only the two Windows places clear it.
  const StreamPlace utf8_pipe{false, true};
  const StreamPlace other_pipe{false, false};
  const StreamPlace utf8_terminal{true, true};
  const StreamPlace other_terminal{true, false};
  const StreamPlace windows_console{true, false, false};
  const StreamPlace windows_pipe{false, false, false};
  const Ambiguous automatic = Ambiguous::kAuto;
  const ColumnFill none = ColumnFill::kNone;
  const ColumnFill narrow = ColumnFill::kAmbiguousNarrow;
  const ColumnFill wide = ColumnFill::kAmbiguousWide;
  // Each row ends with the expected utf8, fill and terminal_safe. The row "narrow, other pipe"
  // expects no fill although narrow is asked for, because auto gives Shift-JIS there and the fill
  // belongs to UTF-8.
  const Case cases[] = {
      {"auto, UTF-8 pipe", Encoding::kAuto, automatic, utf8_pipe, true, narrow, false},
      {"auto, UTF-8 terminal", Encoding::kAuto, automatic, utf8_terminal, true, narrow, false},
      {"auto, other pipe", Encoding::kAuto, automatic, other_pipe, false, none, false},
      {"auto, other terminal", Encoding::kAuto, automatic, other_terminal, false, none, true},
      {"sjis, UTF-8 terminal", Encoding::kShiftJis, automatic, utf8_terminal, false, none, true},
      {"sjis, UTF-8 pipe", Encoding::kShiftJis, automatic, utf8_pipe, false, none, false},
      {"utf-8, other pipe", Encoding::kUtf8, automatic, other_pipe, true, narrow, false},
      {"utf-8, other terminal", Encoding::kUtf8, automatic, other_terminal, true, narrow, false},
      {"wide, UTF-8 pipe", Encoding::kAuto, Ambiguous::kWide, utf8_pipe, true, wide, false},
      {"wide, UTF-8 terminal", Encoding::kAuto, Ambiguous::kWide, utf8_terminal, true, wide, false},
      {"narrow, other pipe", Encoding::kAuto, Ambiguous::kNarrow, other_pipe, false, none, false},
      {"Windows console", Encoding::kUtf8, automatic, windows_console, true, none, false},
      {"Windows console, narrow", Encoding::kUtf8, Ambiguous::kNarrow, windows_console, true,
       narrow, false},
      {"Windows pipe", Encoding::kUtf8, automatic, windows_pipe, true, narrow, false},
      {"Windows default", Encoding::kAuto, automatic, windows_console, false, none, true},
  };
  for (const Case& c : cases) {
    // encoding_chosen_by keeps its default, since stream_text does not read it.
    StreamText text = stream_text(TextChoice{c.encoding, c.ambiguous}, c.place);
    EXPECT_EQ(text.utf8, c.utf8) << c.what;
    EXPECT_EQ(text.fill, c.fill) << c.what;
    EXPECT_EQ(text.terminal_safe, c.terminal_safe) << c.what;
  }
}

TEST(ChooseText, TheCommandLineOverTheUsersDefault) {
  struct Case {
    std::vector<std::string> args;
    UserDefaults defaults;
    Encoding encoding;
    Ambiguous ambiguous;
    std::string error;
  };
  // The defaults are given as encoding, then ambiguous. The value latin1 appears twice on purpose:
  // alone it is an error, beside --enc=sjis it is ignored.
  const Case cases[] = {
      {{}, {}, Encoding::kAuto, Ambiguous::kAuto, ""},
      {{}, {"utf-8", "wide"}, Encoding::kUtf8, Ambiguous::kWide, ""},
      {{}, {"SJIS", std::nullopt}, Encoding::kShiftJis, Ambiguous::kAuto, ""},
      {{"--utf8"}, {"sjis", std::nullopt}, Encoding::kUtf8, Ambiguous::kAuto, ""},
      {{"--encoding=auto"}, {"utf-8", std::nullopt}, Encoding::kAuto, Ambiguous::kAuto, ""},
      {{"--ambiguous=narrow"}, {std::nullopt, "wide"}, Encoding::kAuto, Ambiguous::kNarrow, ""},
      {{},
       {"latin1", std::nullopt},
       Encoding::kAuto,
       Ambiguous::kAuto,
       "invalid value 'latin1' of QMVIEW_ENCODING (use auto, sjis or utf-8)"},
      {{"--enc=sjis"}, {"latin1", std::nullopt}, Encoding::kShiftJis, Ambiguous::kAuto, ""},
      {{},
       {std::nullopt, "half"},
       Encoding::kAuto,
       Ambiguous::kAuto,
       "invalid value 'half' of QMVIEW_AMBIGUOUS (use auto, narrow or wide)"},
  };
  for (const Case& c : cases) {
    // Each row needs a fresh choice: choose_text leaves a setting alone when neither source gives
    // it, so a reused one would carry over the row before.
    TextChoice choice;
    std::string error = choose_text(parse_command_line(c.args), c.defaults, choice);
    EXPECT_EQ(error, c.error);
    // After an error the choice is not compared, so the encoding and ambiguous values in the error
    // rows have no effect.
    if (!error.empty()) continue;
    EXPECT_EQ(choice.encoding, c.encoding);
    EXPECT_EQ(choice.ambiguous, c.ambiguous);
  }
}

}  // namespace
}  // namespace qm
