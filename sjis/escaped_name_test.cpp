#include "sjis/escaped_name.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/file_name_text.h"
#include "sjis/literal.h"

namespace qm {
namespace {

using namespace std::string_literals;

TEST(EscapedName, ControlsAndBrokenBytesBecomeCEscapes) {
  struct Case {
    const char* what;
    std::string name;
    std::string escaped;
  };
  const Case cases[] = {
      {"plain", "examples/sylphid.dat", "examples/sylphid.dat"},
      {"Japanese, a trail byte 0x5C in it", "表\\ユニット.dat"_sj.str(),
       "表\\ユニット.dat"_sj.str()},
      {"half-width katakana", "\xB1\xDF.dat", "\xB1\xDF.dat"},
      {"a Windows path keeps its backslashes", "data\\u3.dat", "data\\u3.dat"},
      {"a newline that would forge a finding", "a.dat:1:1: x\nfake.dat", "a.dat:1:1: x\\nfake.dat"},
      {"the named escapes", "\a\b\t\n\v\f\r", "\\a\\b\\t\\n\\v\\f\\r"},
      {"a title set by OSC, ended by BEL", "\x1b]0;owned\a.dat", "\\x1b]0;owned\\a.dat"},
      {"clear screen", "\x1b[2J.dat", "\\x1b[2J.dat"},
      {"NUL, 0x1A and DEL", "a\0b\x1A\x7F"s, "a\\x00b\\x1a\\x7f"},
      {"a lead byte at the end", "a\x88", "a\\x88"},
      {"a lead byte before a line end", "\x88\nb", "\\x88\\nb"},
      {"bytes that are no character", "\x80\xA0\xFD\xFE\xFF", "\\x80\\xa0\\xfd\\xfe\\xff"},
      {"backslashes doubled once anything is escaped", "C:\\a\\\x1b", "C:\\\\a\\\\\\x1b"},
      {"the trail byte 0x5C of a pair stays one byte", "表\n"_sj.str(), "表\\n"_sj.str()},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(escaped_name(c.name), c.escaped) << c.what;
    EXPECT_EQ(name_needs_escapes(c.name), c.escaped != c.name) << c.what;
  }
}

TEST(EscapedName, AUtf8NameKeepsItsCharactersButTheControls) {
  // Where the system gives names as bytes, a UTF-8 name is UTF-8 text; on
  // Windows every name is code page 932.
  const std::string utf8 = "\xE3\x83\xA6\xE3\x83\x8B\xE3\x83\x83\xE3\x83\x88.dat";
  const std::string csi =
      "\xC2\x9B"
      "2J";  // C1 CSI, then ESC [ 2 J's "2J"
  if (file_names_are_cp932()) {
    EXPECT_EQ(escaped_name(csi), "\xC2\\x9b2J");  // 0x9B cannot pair with '2'
  } else {
    EXPECT_EQ(escaped_name(utf8), utf8);
    EXPECT_EQ(escaped_name(utf8 + "\n"), utf8 + "\\n");
    EXPECT_EQ(escaped_name(csi), "\\xc2\\x9b2J");
    EXPECT_EQ(escaped_name("\xC2\xA0x\x7F"), "\xC2\xA0x\\x7f");  // no-break space stays
  }
}

// Whatever the bytes, the escaped form holds no control and no byte that
// is not part of a well-formed character.
TEST(EscapedName, EveryPairOfBytesComesOutPrintable) {
  for (int a = 0; a < 256; ++a) {
    for (int b = 0; b < 256; ++b) {
      std::string name = {static_cast<char>(a), static_cast<char>(b)};
      std::string escaped = escaped_name(name);
      ASSERT_FALSE(name_needs_escapes(escaped)) << a << " " << b;
      for (char ch : escaped) {
        auto u = static_cast<unsigned char>(ch);
        ASSERT_TRUE(u >= 0x20 && u != 0x7F) << a << " " << b;
      }
    }
  }
}

}  // namespace
}  // namespace qm
