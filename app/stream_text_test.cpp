#include "app/stream_text.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(StreamText, EachStreamAsWhereItGoesAsks) {
  struct Case {
    const char* what;
    Encoding encoding;
    Ambiguous ambiguous;
    StreamPlace place;
    bool utf8;
    ColumnFill fill;
    bool terminal_safe;
  };
  const StreamPlace pipe{false, true};
  const StreamPlace utf8_terminal{true, true};
  const StreamPlace other_terminal{true, false};
  const Ambiguous automatic = Ambiguous::kAuto;
  const ColumnFill none = ColumnFill::kNone;
  const ColumnFill narrow = ColumnFill::kAmbiguousNarrow;
  const Case cases[] = {
      {"auto, pipe", Encoding::kAuto, automatic, pipe, false, none, false},
      {"auto, UTF-8 terminal", Encoding::kAuto, automatic, utf8_terminal, true, narrow, false},
      {"auto, other terminal", Encoding::kAuto, automatic, other_terminal, false, none, true},
      {"sjis, UTF-8 terminal", Encoding::kShiftJis, automatic, utf8_terminal, false, none, true},
      {"sjis, pipe", Encoding::kShiftJis, automatic, pipe, false, none, false},
      {"utf-8, pipe: as converted", Encoding::kUtf8, automatic, pipe, true, none, false},
      {"utf-8, other terminal", Encoding::kUtf8, automatic, other_terminal, true, narrow, false},
      {"narrow fills a pipe too", Encoding::kUtf8, Ambiguous::kNarrow, pipe, true, narrow, false},
      {"wide terminal", Encoding::kAuto, Ambiguous::kWide, utf8_terminal, true,
       ColumnFill::kAmbiguousWide, false},
      {"narrow, Shift-JIS pipe", Encoding::kAuto, Ambiguous::kNarrow, pipe, false, none, false},
      {"Windows console", Encoding::kUtf8, automatic, StreamPlace{true, false, false}, true, none,
       false},
      {"Windows console, narrow", Encoding::kUtf8, Ambiguous::kNarrow,
       StreamPlace{true, false, false}, true, narrow, false},
  };
  for (const Case& c : cases) {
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
    TextChoice choice;
    std::string error = choose_text(parse_command_line(c.args), c.defaults, choice);
    EXPECT_EQ(error, c.error);
    if (!error.empty()) continue;
    EXPECT_EQ(choice.encoding, c.encoding);
    EXPECT_EQ(choice.ambiguous, c.ambiguous);
  }
}

}  // namespace
}  // namespace qm
