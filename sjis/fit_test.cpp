/*
 * Pins down, byte for byte, how names and numbers are fitted to fixed columns and what comes back
 * when memory runs out. The layout tests run tables of cases whose Japanese strings go through
 * _sj, so widths count Shift-JIS bytes just as the tested code does. The appending functions get a
 * string that already holds something, which must survive. The last test pairs operations with
 * inputs by index, makes allocation fail during the call, and then reads the report from string
 * sinks.
 */
#include "sjis/fit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/out_of_memory.h"
#include "platform/sink.h"
#include "sjis/literal.h"
#include "sjis/strings.h"
#include "support/bytes.h"
#include "support/failing_allocation.h"

namespace qm {
namespace {

using test::bytes;

TEST(SjisFit, FitToWidthCascade) {
  struct Case {
    int width;
    std::string name;
    std::string expected;
  };
  // At width 6, ハイパー・バズーカ has its ・ at byte 8, too late for a full-width cut. The half-width form
  // is still too long but has its ･ at byte 5, so five bytes stay and one space fills the column.
  const Case cases[] = {
      {9, "Rifle", "Rifle    "},
      {9, "Heavy Rifle", "Heavy    "},   // cut at the space
      {9, "LongRifleMk2", "LongRifle"},  // no punctuation: hard cut
      {3, "-Gun", "   "},                // cut before the leading hyphen-minus
      {5, "Rifle", "Rifle"},             // exactly the width: as it is
      {5, "Rifles", "Rifle"},
      {9, "ビームライフル"_sj.str(), "ﾋﾞｰﾑﾗｲﾌﾙ "_sj.str()},
      {12, "大型ビーム砲＝試作型"_sj.str(), "大型ビーム砲"_sj.str()},  // full width kept
      {9, "大型ビーム砲試作型"_sj.str(), "大型ﾋﾞｰﾑ "_sj.str()},        // lead byte of 砲 dropped
      {6, "ハイパー・バズーカ"_sj.str(), "ﾊｲﾊﾟｰ "_sj.str()},           // cut before ･
      {8, "ライフル・改"_sj.str(), "ﾗｲﾌﾙ･改 "_sj.str()},               // half width before any cut
      {4, "＊ビームライフル"_sj.str(), "    "},
      {3, "", "   "},
      {1, "推", " "},
      {3, bytes({0x41, 0x42, 0x81}), "AB "},  // no half character at the end
      {6, bytes({0x41, 0x42, 0x81}), "AB    "},
  };
  // The same into one string that every case reuses, whatever it held.
  std::string reused = "a name fitted before, longer than any here";
  for (const Case& c : cases) {
    std::optional<std::string> fitted = fit_to_width(static_cast<std::int16_t>(c.width), c.name);
    ASSERT_TRUE(fitted.has_value()) << c.name;
    EXPECT_EQ(*fitted, c.expected) << c.width << " \"" << c.name << "\"";
    fit_to_width_into(reused, static_cast<std::int16_t>(c.width), c.name);
    EXPECT_EQ(reused, c.expected) << "into: " << c.width << " \"" << c.name << "\"";
  }
  // The string still holds the last case's six columns, so this shows that a width of 0 empties
  // it; fit_to_width gives nullopt instead.
  fit_to_width_into(reused, 0, "Rifle");
  EXPECT_EQ(reused, "");
  EXPECT_FALSE(fit_to_width(0, "Rifle").has_value());
  EXPECT_FALSE(fit_to_width(-3, "Rifle").has_value());
}

TEST(SjisFit, CutAtPunctuation) {
  // A failed ASSERT_TRUE returns from this lambda only: the empty optional is not read, and the
  // remaining cases still run.
  auto expect_cut = [](const std::string& name, const std::string& expected) {
    std::optional<std::string> cut = cut_at_punctuation(name);
    ASSERT_TRUE(cut.has_value());
    EXPECT_EQ(*cut, expected) << name;
  };
  struct Case {
    std::string name;
    std::string expected;
  };
  const Case cases[] = {
      {"Heavy Rifle", "Heavy"},
      {"LongRifle", "LongRifle"},
      {"-Gun", ""},
      {"", ""},
      {"ハイパー・バズーカ"_sj.str(), "ハイパー"_sj.str()},
      {"ﾊｲﾊﾟｰ･ﾊﾞｽﾞｰｶ"_sj.str(), "ﾊｲﾊﾟｰ"_sj.str()},
      {"ぇ＼表"_sj.str(), "ぇ＼表"_sj.str()},  // 0xA5 and 0x5F only as second bytes
      {"～“"_sj.str(), "～“"_sj.str()},
  };
  for (const Case& c : cases) expect_cut(c.name, c.expected);

  // Spelled out apart from the table in fit.cpp, so a character lost there fails here; one added
  // there goes unnoticed until it is listed here too.
  const std::string punctuation[] = {
      "･"_sj.str(), "・"_sj.str(), "=", "＝"_sj.str(), "&", "＆"_sj.str(), " ", "　"_sj.str(),
      ":",          "："_sj.str(), ";", "；"_sj.str(), "_", "＿"_sj.str(), "+", "＋"_sj.str(),
      "-",          "－"_sj.str(), "*", "＊"_sj.str()};
  for (const std::string& p : punctuation) expect_cut("砲A"_sj.str() + p + "B", "砲A"_sj.str());
}

TEST(SjisFit, AppendLabelledInWidth24) {
  struct Case {
    std::string name;
    std::string label;
    bool ends_line;
    std::string expected;
  };
  // The room for a name is 24 less the label and its two brackets: "at 12/df 8" takes 10 bytes,
  // which leaves 12, "Advanced Fir". The item then uses 24 columns, and one space brings it to
  // width + 1.
  const Case cases[] = {
      {"Tactical CPU", "Level 3", false, "Tactical CPU[Level 3]    "},
      {"Advanced Fire Control", "at 12/df 8", false, "Advanced Fir[at 12/df 8] "},
      {"Advanced Fire Control", "at 12/df 8", true, "Advanced Fir[at 12/df 8]\n"},
      {"", "+5%", false, "[+5%]" + std::string(20, ' ')},
      {"ハイパーブースター"_sj.str(), "+3", false, "ハイパーブースター[+3]   "_sj.str()},
      {"高機動ハイパーブースター"_sj.str(), "+3", false, "高機動ﾊｲﾊﾟｰﾌﾞｰｽﾀｰ[+3]    "_sj.str()},
      // A byte cut inside 進 leaves its lead byte (0x90) before the bracket.
      {"ブースター強化型推進器"_sj.str(), "Level 3", false,
       "ﾌﾞｰｽﾀｰ強化型推"_sj.str() + "\x90[Level 3] "},
      {"ブースター強化型推進器"_sj.str(), "Level 3", true,
       "ﾌﾞｰｽﾀｰ強化型推"_sj.str() + "\x90[Level 3]\n"},
      // Labels that leave no room for the name.
      {"Name", std::string(22, 'L'), false, "[" + std::string(22, 'L') + "] "},
      {"Name", std::string(23, 'L'), false, "[" + std::string(23, 'L') + "]"},
      {"Name", std::string(30, 'L'), true, "[" + std::string(30, 'L') + "]\n"},
  };
  for (const Case& c : cases) {
    // Appended after what the row already holds, which it leaves alone.
    std::string item = "ab";
    // The "ab" makes the start offset matter: a cut measured from the start of the string would
    // leave the name two bytes short.
    append_labelled(item, c.label, 24, c.name, c.ends_line);
    EXPECT_EQ(item, "ab" + c.expected) << c.name << " [" << c.label << "]";
  }
}

TEST(SjisFit, AppendNumberOrDashes) {
  struct Case {
    int value;
    int width;
    std::string expected;
  };
  // Zero at widths 0 and -3 gives a bare dash, because blanks are added only above width 1; width
  // - 1 would otherwise turn into a huge unsigned count.
  const Case cases[] = {
      {7, 4, "   7"}, {0, 4, "   -"}, {-5, 3, " -5"},        {123, 2, "123"}, {0, 1, "-"},
      {0, 0, "-"},    {0, -3, "-"},   {-32768, 5, "-32768"}, {5, -3, "5  "},  {32767, 5, "32767"},
  };
  for (const Case& c : cases) {
    std::string row = "|";
    append_number_or_dashes(row, static_cast<std::int16_t>(c.value),
                            static_cast<std::int16_t>(c.width));
    EXPECT_EQ(row, "|" + c.expected) << c.value << " in " << c.width;
  }
}

// The operations that make a new string report running out of memory and
// give nothing; the run goes on.
TEST(SjisFit, OutOfMemoryIsReportedAndGivesNothing) {
  // Names longer than std::string keeps without allocating.
  const std::string name = "大型ビーム砲試作型・改良型"_sj.str();
  // Without punctuation the cut keeps all 24 bytes. Cutting name would leave 18, which some
  // standard libraries store inside the string without allocating.
  const std::string unbroken = "大型ビーム砲試作型改良型"_sj.str();
  const std::string blanks_after = name + "  ";
  using Operation = std::optional<std::string> (*)(const std::string&, OutOfMemory&);
  const Operation operations[] = {
      [](const std::string& s, OutOfMemory& m) { return fit_to_width(24, s, &m); },
      [](const std::string& s, OutOfMemory& m) { return cut_at_punctuation(s, &m); },
      [](const std::string& s, OutOfMemory& m) { return trim_trailing_blanks(s, &m); },
  };
  const std::string* inputs[] = {&name, &unbroken, &blanks_after};
  const std::string message = "メモリが足りません！: "_sj.str();
  // The index ties an operation to its input, so a new operation needs an entry in both arrays and
  // a higher bound here.
  for (int i = 0; i < 3; ++i) {
    StringSink out_text;
    StringSink err_text;
    // Room is taken before allocation starts to fail, so that the message can be stored while it
    // does.
    err_text.text.reserve(200);
    OutOfMemory memory(out_text, err_text, "メモリが足りません！"_sj);
    std::optional<std::string> result;
    {
      // The block confines the failure to the call: the checks below build strings of their own,
      // such as the substr of the message.
      test::FailingAllocation failing;
      result = operations[i](*inputs[i], memory);
      EXPECT_TRUE(failing.failed()) << i;
    }
    EXPECT_FALSE(result.has_value()) << i;
    EXPECT_EQ(err_text.text.substr(0, message.size()), message) << i;
    EXPECT_EQ(err_text.text.back(), '\n');
    EXPECT_EQ(out_text.text, "");
  }
  // With memory back, the same name fits: its half-width form is 23 bytes, so nothing is cut and
  // one space is added.
  EXPECT_EQ(fit_to_width(24, name).value_or("failed"), "大型ﾋﾞｰﾑ砲試作型･改良型 "_sj.str());
}

}  // namespace
}  // namespace qm
