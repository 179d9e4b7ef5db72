#include "sjis/terminal_safe_sink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sink.h"

namespace qm {
namespace {

TEST(TerminalSafeSinkTest, ControlsButLineFeedAndTabBecomeQuestionMarks) {
  for (int byte = 0; byte < 0x100; ++byte) {
    std::string input = "a";
    input += static_cast<char>(byte);
    StringSink target;
    TerminalSafeSink sink(target);
    sink.write(input);
    bool control = (byte < 0x20 && byte != '\n' && byte != '\t') || byte == 0x7F;
    EXPECT_EQ(target.text, control ? "a?" : input) << "byte " << byte;
  }
}

TEST(TerminalSafeSinkTest, DoubleByteCharactersAndNamesKeepTheirBytes) {
  StringSink target;
  TerminalSafeSink sink(target);
  sink.write("\x95\x5C\x8E\xA6\x1B[2J\r\a\n");  // 表示, ESC [ 2 J, CR, BEL
  sink.write_name("\x83\x86\x1B]0;x\a.dat");
  EXPECT_EQ(target.text, "\x95\x5C\x8E\xA6?[2J??\n\x83\x86?]0;x?.dat");
}

// For a UTF-8 terminal: a byte 0x80 to 0x9F after 0xC2 (a C1 control
// there), also when the two come in two writes, and only then.
TEST(TerminalSafeSinkTest, AUtf8TerminalGetsNoC1ControlPair) {
  struct Case {
    std::vector<std::string> writes;
    std::string utf8_terminal;  // what a terminal that reads UTF-8 gets
  };
  const Case cases[] = {
      {{"\xC2\x9B"
        "2J"},
       "\xC2?2J"},  // CSI, ESC [ in one byte
      {{"\xC2\x80\xC2\x9F\xC2\xA0\xC2\x7E"}, "\xC2?\xC2?\xC2\xA0\xC2\x7E"},
      {{"\x83\xC2", "\x9B\x40"}, "\x83\xC2?\x40"},  // a trail byte, then a lead byte
      {{"\xC2", "", "\x9F"}, "\xC2?"},
      {{"\xC2\xC2\x81\x40"}, "\xC2\xC2?\x40"},
      {{"\x95\x9B\x81\x9F\x9B\x40"}, "\x95\x9B\x81\x9F\x9B\x40"},  // lead bytes stay
  };
  for (const Case& c : cases) {
    StringSink utf8_terminal;
    StringSink other_terminal;
    TerminalSafeSink breaking(utf8_terminal, true);
    TerminalSafeSink keeping(other_terminal);
    std::string all;
    for (const std::string& w : c.writes) {
      breaking.write(w);
      keeping.write(w);
      all += w;
    }
    EXPECT_EQ(utf8_terminal.text, c.utf8_terminal) << testing::PrintToString(all);
    EXPECT_EQ(other_terminal.text, all);
  }
}

}  // namespace
}  // namespace qm
