#include "sjis/cp932_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "platform/cp932_decoder.h"
#include "platform/cp932_table_encoder.h"

namespace qm {
namespace {

// The table's encoder stops where the room runs short, before a character
// that would not fit whole, and writes nothing past the room.
TEST(Cp932TableEncoder, StopsWhereTheRoomEnds) {
  const std::string utf8 = "aあい";  // 1, 3 and 3 bytes; 1, 2 and 2 in code page 932
  struct Case {
    std::size_t room;
    std::size_t read;
    std::string written;
  };
  const Case cases[] = {
      {0, 0, ""},          {1, 1, "a"},         {2, 1, "a"},
      {3, 4, "a\x82\xA0"}, {4, 4, "a\x82\xA0"}, {5, 7, "a\x82\xA0\x82\xA2"},
  };
  for (const Case& c : cases) {
    char dst[8];
    std::fill(std::begin(dst), std::end(dst), '#');
    Cp932Encoder::Step step = encode_cp932_by_table(utf8, dst, c.room);
    EXPECT_FALSE(step.unmapped) << c.room;
    EXPECT_EQ(step.read, c.read) << c.room;
    EXPECT_EQ(std::string(dst, step.written), c.written) << c.room;
    EXPECT_EQ(std::string(dst + step.written, sizeof dst - step.written),
              std::string(sizeof dst - step.written, '#'))
        << c.room;
  }
}

// Every character of the code page, as the system decodes it, comes back
// from the table as the system's own encoder gives it back; so do the
// characters that the code page lacks and bytes that are no UTF-8.
TEST(Cp932TableEncoder, EncodesEveryCharacterAsTheSystemDoes) {
  Cp932Decoder decoder;
  if (!decoder.available() || !utf8_to_cp932("a", "?")) {
    GTEST_SKIP() << "this system has no code page 932 converter";
  }
  std::string all;
  int characters = 0;
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    if (lead >= 0xA0 && lead < 0xE0) continue;
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      if (trail == 0x7F) continue;
      const std::string code{static_cast<char>(lead), static_cast<char>(trail)};
      char utf8[16];
      Cp932Decoder::Step step = decoder.convert(code, utf8, sizeof utf8);
      if (step.unmapped || step.written == 0) continue;
      all.append(utf8, step.written);
      ++characters;
    }
  }
  // The single bytes, the controls and DEL among them.
  for (int b = 0x00; b <= 0xDF; ++b) {
    if (b > 0x7F && b < 0xA1) continue;
    char utf8[16];
    const std::string code(1, static_cast<char>(b));
    Cp932Decoder::Step step = decoder.convert(code, utf8, sizeof utf8);
    if (!step.unmapped) all.append(utf8, step.written);
  }
  all += "😀\xFF\xC3";
#ifndef _WIN32
  // iconv's look-alikes; Windows gives none.
  all += "¢£¥¬—‖‾−〜";
#endif
  EXPECT_GT(characters, 7000);
  std::optional<Cp932Text> system = utf8_to_cp932(all, "\x81\xAC");
  Cp932Text table = utf8_to_cp932_with(encode_cp932_by_table, all, "\x81\xAC");
  ASSERT_TRUE(system);
  EXPECT_EQ(table.replaced, system->replaced);
  EXPECT_EQ(table.replaced, 3);
  EXPECT_TRUE(table.text == system->text);
}

}  // namespace
}  // namespace qm
