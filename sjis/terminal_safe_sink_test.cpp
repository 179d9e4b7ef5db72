#include "sjis/terminal_safe_sink.h"

#include <gtest/gtest.h>

#include <string>

#include "support/string_sink.h"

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

}  // namespace
}  // namespace qm
