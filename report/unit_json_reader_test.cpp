/*
 * Checks that a unit survives the way from record to JSON line and back through unit_from_json,
 * and that lines the reader must refuse are refused with the right member and message. The round
 * trips load a file, turn the record into a line with json_of, read it and compare what the unit
 * writer makes of the result with the file's bytes. The refusals start from a sample line with
 * something changed in it, or from short lines written by hand. The fixture skips its tests where
 * the system cannot convert code page 932.
 */
#include "report/unit_json_reader.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "platform/cp932_decoder.h"
#include "platform/sink.h"
#include "report/figures.h"
#include "report/json_writer.h"
#include "report/unit_json.h"
#include "sjis/cp932_text.h"
#include "sjis/literal.h"
#include "support/temp_dir.h"
#include "unitfile/input_text.h"
#include "unitfile/unit_layout.h"
#include "unitfile/unit_loader.h"
#include "unitfile/unit_writer.h"

namespace qm {
namespace {

using Json = nlohmann::json;

// The unit's file as the writer writes it; empty when it refuses the unit.
std::string written(const UnitRecord& unit) {
  std::string bytes;
  // The writer's result converts to true when it refuses the unit, and whatever it left in bytes
  // is then dropped.
  return unit_file_bytes(unit, bytes) ? std::string() : bytes;
}

// Gives the tests a line as unit_json writes it, from any record or from one sample file. A skip
// in SetUp keeps the test body from running, so the bodies and the helpers they call may rely on
// the converter; without it the reader would answer every line that parses as a unit with an
// error.
class UnitJsonReader : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Cp932Decoder().available()) GTEST_SKIP() << "this system has no code page 932 converter";
  }

  static std::string json_of(const UnitRecord& unit) {
    JsonWriter json;
    // The count of replaced characters stays at its default of 0, so the line has no
    // "replaced_characters" unless a test adds it.
    std::string line = unit_json(json, "unit.dat", unit, compute_figures(unit));
    line.pop_back();  // the line feed
    return line;
  }

  static std::string sample_json() {
    std::unique_ptr<UnitRecord> unit =
        std::move(load_unit(QMVIEW_SOURCE_DIR "/examples/sylphid.dat").unit);
    // When the sample does not load, the empty string makes Json::parse throw in the calling test,
    // which then fails instead of testing nothing.
    return unit ? json_of(*unit) : std::string();
  }
};

// Every sample unit: --json, read back, written: the same bytes.
TEST_F(UnitJsonReader, SampleUnitsComeBackByteForByte) {
  for (const char* name : {"blue_falcon", "iron_boar", "sylphid"}) {
    const std::string path = std::string(QMVIEW_SOURCE_DIR "/examples/") + name + ".dat";
    std::unique_ptr<UnitRecord> unit = std::move(load_unit(path).unit);
    ASSERT_NE(unit, nullptr) << name;
    auto read = unit_from_json(json_of(*unit));
    // The streamed part is evaluated only when the assertion fails; std::get would throw here for
    // a unit that was read.
    ASSERT_TRUE(std::holds_alternative<JsonUnit>(read))
        << name << ": " << std::get<JsonUnitError>(read).member << ": "
        << std::get<JsonUnitError>(read).message;
    EXPECT_EQ(std::get<JsonUnit>(read).unit, *unit) << name;
    EXPECT_EQ(written(std::get<JsonUnit>(read).unit), test::read_file(path)) << name;
  }
}

// Characters that code page 932 holds under one code only, and the
// delimiters, in the proportions that make fields shift when mishandled.
std::string random_text(std::mt19937& random) {
  static const std::string_view kPieces[] = {
      "a",  "Z",  "0",  " ",  ",", "\n", "\t", "\\", "~", "(null)", "\"\"", "ｱ",  "ﾟ",  "あ",
      "ン", "機", "体", "髙", "①", "Ⅰ",  "～", "－", "∥", "￢",     "￥",   "〓", "纊",
  };
  // Both ends of the range are included, hence the 1 taken off.
  std::uniform_int_distribution<std::size_t> piece(0, std::size(kPieces) - 1);
  std::string utf8;
  // From none to six pieces; none gives an empty text, which differs from an absent one.
  for (int n = std::uniform_int_distribution<int>(0, 6)(random); n > 0; --n) {
    utf8 += kPieces[piece(random)];
  }
  // The text starts out as UTF-8, so each character already has the code that the system's table
  // gives it, and a second trip through Unicode leaves it as it is. The optional is not checked
  // because the fixture has made sure of the converter.
  return utf8_to_cp932(utf8, kReplacementMark)->text;
}

// A unit with every member the file holds chosen at random; one in four
// has a text that the writer cannot give back (an odd quote, or a lone
// lead byte at its end).
UnitRecord random_unit(std::mt19937& random) {
  UnitRecord unit;
  const bool broken = random() % 4 == 0;
  // The place of the text to spoil, counted over the text fields in the order of the layout: 7
  // spoils the eighth. It is drawn before the walk, which does not know beforehand how many texts
  // will come.
  const int broken_text = static_cast<int>(random() % 100);
  int texts = 0;
  for_each_unit_field(unit, [&](const FieldInfo&, auto& member) {
    using T = std::remove_cvref_t<decltype(member)>;
    if constexpr (std::is_same_v<T, Text>) {
      // One text in ten keeps the value it has in a new record, so that texts never set are tried
      // as well.
      if (random() % 10 != 0) member = random_text(random);
      if (broken && texts++ == broken_text) {
        member = std::string(text_or_empty(member)) + (random() % 2 ? "\"" : "\x82");
      }
    } else if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int16_t>) {
      // One number in three uses all the bits drawn, and a 16-bit member keeps the low 16 of them:
      // 40000 becomes -25536. The others lie between 0 and 199.
      member = static_cast<T>(random() % 3 == 0 ? random() : random() % 200);
    }
  });
  return unit;
}

// The property: a unit file that the writer gives back byte for byte comes
// back the same through --json and the reader.
TEST_F(UnitJsonReader, GeneratedUnitsComeBackByteForByteWhereTheWriterDoes) {
  // With a fixed seed a failure comes back on the next run. The engine's sequence is laid down by
  // the standard but that of uniform_int_distribution is not, so another standard library may
  // build other units.
  std::mt19937 random(20261221);
  int round_trips = 0;
  for (int i = 0; i < 300; ++i) {
    // A unit that the writer refuses gives an empty file here, which is loaded and compared like
    // the others.
    const std::string file = written(random_unit(random));
    std::unique_ptr<UnitRecord> loaded =
        load_unit_from_bytes(file, nullptr, InputEncoding::kShiftJis);
    ASSERT_NE(loaded, nullptr);
    // Where loading and writing alone already change the bytes, a difference at the end would say
    // nothing about JSON, so such a unit is passed over.
    if (written(*loaded) != file) continue;
    ++round_trips;
    auto read = unit_from_json(json_of(*loaded));
    ASSERT_TRUE(std::holds_alternative<JsonUnit>(read))
        << "unit " << i << ": " << std::get<JsonUnitError>(read).member << ": "
        << std::get<JsonUnitError>(read).message;
    // The pieces include the mark 〓 itself. It is a character of the code page and converts
    // without being counted, so 0 is right even for texts that hold it.
    EXPECT_EQ(std::get<JsonUnit>(read).replaced, 0) << "unit " << i;
    EXPECT_EQ(written(std::get<JsonUnit>(read).unit), file) << "unit " << i;
  }
  // Guards the property against holding for want of cases, should nearly all units be passed over
  // above.
  EXPECT_GT(round_trips, 100);
}

// What the way through Unicode changes: a character with two codes comes
// back in the code the system's table gives it, and bytes that are no
// character at all as the replacement mark.
TEST_F(UnitJsonReader, TellsWhatTheWayThroughUnicodeChanges) {
  struct Case {
    const char* name;
    std::string cp932;
    std::string back;
  };
  // The first three rows are characters with two codes. \xED\x40 and \xFA\x5C, for example, are
  // both 纊, which is one code point in Unicode, so the way back cannot tell which of the two the
  // unit had.
  const Case cases[] = {
      {"NEC-selected IBM extension", "\xED\x40", "\xFA\x5C"},
      {"NEC row 13 twin of a JIS symbol", "\x87\x90", "\x81\xE0"},
      {"IBM extension twin of a JIS symbol", "\xFA\x54", "\x81\xCA"},
      {"no character", "\x85\x40", "\x81\xAC"},
  };
  for (const Case& c : cases) {
    // A record loaded from no bytes has the melee values that melee_defaults compares with, as
    // that function loads the same empty input. Any other values there could get the line refused
    // before the name is looked at.
    UnitRecord unit = *load_unit_from_bytes("", nullptr, InputEncoding::kShiftJis);
    unit.pilot_name = c.cp932;
    auto read = unit_from_json(json_of(unit));
    ASSERT_TRUE(std::holds_alternative<JsonUnit>(read)) << c.name;
    EXPECT_EQ(std::get<JsonUnit>(read).unit.pilot_name, c.back) << c.name;
  }
}

TEST_F(UnitJsonReader, TakesRawUtf8AndEscapesAlike) {
  const std::string line = sample_json();
  Json escaped = Json::parse(line);
  escaped["pilot_name"] = "星野ルカ";
  auto raw = unit_from_json(escaped.dump());
  auto ascii = unit_from_json(escaped.dump(-1, ' ', true));  // \uXXXX for all beyond ASCII
  ASSERT_TRUE(std::holds_alternative<JsonUnit>(raw));
  ASSERT_TRUE(std::holds_alternative<JsonUnit>(ascii));
  // Makes sure that the second line really holds escapes (星 is U+661F); otherwise the comparison
  // below would set two raw lines side by side.
  EXPECT_NE(escaped.dump(-1, ' ', true).find("\\u661f"), std::string::npos);
  EXPECT_EQ(std::get<JsonUnit>(raw).unit, std::get<JsonUnit>(ascii).unit);
  EXPECT_EQ(std::get<JsonUnit>(raw).unit.pilot_name, "星野ルカ"_sj.str());
}

TEST_F(UnitJsonReader, CountsWhatCodePage932Lacks) {
  Json line = Json::parse(sample_json());
  line["pilot_name"] = "𩸽と😀";
  auto read = unit_from_json(line.dump());
  ASSERT_TRUE(std::holds_alternative<JsonUnit>(read));
  EXPECT_EQ(std::get<JsonUnit>(read).unit.pilot_name, "〓と〓"_sj.str());
  // Counted by character: each of the two takes four bytes in UTF-8 and a surrogate pair in
  // UTF-16, yet adds one.
  EXPECT_EQ(std::get<JsonUnit>(read).replaced, 2);
}

// A mark in a text is the unit's own character unless the line counts
// replaced characters (above 0): then it may stand for one of them, and
// its member is named among the replaced ones.
TEST_F(UnitJsonReader, TakesAMarkForAReplacementOnlyWhereTheLineCountsThem) {
  const struct {
    const char* count;  // the member's JSON; nullptr: no such member
    bool named;
  } cases[] = {{nullptr, false}, {"0", false}, {"-1", false}, {"2", true}};
  // The count must be a whole number above 0 to matter. The parser keeps 0 as unsigned but not
  // above 0, and -1 as signed, so both pass the type check and leave the marks alone.
  for (const auto& c : cases) {
    Json line = Json::parse(sample_json());
    line["pilot_name"] = "〓ア";
    if (c.count != nullptr) line["replaced_characters"] = Json::parse(c.count);
    auto read = unit_from_json(line.dump());
    ASSERT_TRUE(std::holds_alternative<JsonUnit>(read)) << (c.count ? c.count : "none");
    const JsonUnit& unit = std::get<JsonUnit>(read);
    EXPECT_EQ(unit.unit.pilot_name, "〓ア"_sj.str());
    // Nothing was replaced in this conversion, as the code page has 〓; the member can be named
    // because of the line's count alone.
    EXPECT_EQ(unit.replaced, 0);
    EXPECT_EQ(unit.replaced_members,
              c.named ? std::vector<std::string>{"pilot_name"} : std::vector<std::string>{})
        << (c.count ? c.count : "none");
  }
}

TEST_F(UnitJsonReader, RejectsWhatCannotBeWrittenNamingTheMember) {
  const Json sample = Json::parse(sample_json());
  struct Case {
    const char* name;
    std::string line;
    std::string member;
    std::string message;  // a part of it
  };
  // Changes a copy, so each case starts again from the whole sample. The reader stops at the first
  // thing it refuses, so a case should hold one fault.
  auto with = [&](auto change) {
    Json j = sample;
    change(j);
    return j.dump();
  };
  // Kept as text for what a Json object cannot hold: a member given twice, a stray byte, a number
  // beyond a double, a line cut short.
  const std::string sample_text = sample.dump();
  // The sample's text with bytes put in after the first `after`.
  auto inserted = [&](std::string_view after, std::string_view bytes) {
    // Takes the first place where `after` stands, which must exist. Put in after "cash": the bytes
    // run on into the value already there: 1E400 before 500 reads as 1E400500, still beyond a
    // double.
    std::string text = sample_text;
    return text.insert(text.find(after) + after.size(), bytes);
  };
  // Json sorts its keys, so in the dumped sample "cash" comes before "wins". With both put in at
  // the front, the sample's own "cash" is the first repeat that the parser meets, and "cash" is
  // the member named although "wins" was put in first. The line cut short ends two characters into
  // the value, as "cash": with its quotes and colon takes seven of the nine.
  const Case cases[] = {
      {"a string for a number", with([](Json& j) { j["pilot_age"] = "19"; }), "pilot_age",
       "must be a number, not a string"},
      {"out of 16 bits", with([](Json& j) { j["pilot_age"] = 40000; }), "pilot_age",
       "40000 is out of the range of a 16-bit member, -32768 to 32767"},
      {"below 16 bits", with([](Json& j) { j["wins"] = -32769; }), "wins",
       "-32769 is out of the range"},
      {"out of 32 bits", with([](Json& j) { j["cash"] = 2147483648u; }), "cash",
       "2147483648 is out of the range of a 32-bit member"},
      {"a fraction", with([](Json& j) { j["cash"] = 1.5; }), "cash", "must be a whole number"},
      {"beyond 64 bits", inserted("\"cash\":", "99999999999999999999"), "cash",
       "more than 64 bits"},
      {"beyond a double", inserted("\"cash\":", "1E400"), "cash", "out of the range"},
      {"a number for a string", with([](Json& j) { j["pilot_name"] = 5; }), "pilot_name",
       "must be a string or null, not a number"},
      {"missing", with([](Json& j) { j.erase("wins"); }), "wins", "missing"},
      {"unknown", with([](Json& j) { j["colour"] = 1; }), "colour", "unknown member"},
      {"given twice", inserted("{", "\"wins\":4,"), "wins", "given twice"},
      {"two given twice", inserted("{", "\"wins\":4,\"cash\":1,"), "cash", "given twice"},
      {"nine slots", with([](Json& j) { j["slots"].erase(9); }), "slots", "the 10 slots"},
      {"eight bands", with([](Json& j) { j["slots"][2]["hit"].erase(8); }), "slots[2].hit",
       "array of 9 numbers"},
      {"a slot number out of 16 bits", with([](Json& j) { j["slots"][0]["uses"] = 40000; }),
       "slots[0].uses", "40000 is out of the range of a 16-bit member"},
      {"a band out of range", with([](Json& j) { j["slots"][2]["hit"][4] = 70000; }),
       "slots[2].hit[4]", "70000 is out of the range"},
      {"an unknown slot member", with([](Json& j) { j["slots"][3]["bogus"] = 0; }),
       "slots[3].bogus", "unknown member"},
      {"a missing slot member", with([](Json& j) { j["slots"][0].erase("aim"); }), "slots[0].aim",
       "missing"},
      {"a melee name", with([](Json& j) { j["slots"][6]["name"] = "頭突き"; }), "slots[6].name",
       "a melee slot keeps only"},
      {"a melee number the file does not keep", with([](Json& j) { j["slots"][7]["attack"] = 5; }),
       "slots[7].attack", "a melee slot keeps only"},
      {"bytes that are no UTF-8", inserted("\"pilot_gender\":\"", "\xFF"), "pilot_gender",
       "no UTF-8, from byte"},
      {"cut short", sample_text.substr(0, sample_text.find("\"cash\":") + 9), "cash",
       "not valid JSON"},
      {"not an object", "[1,2]", "", "the line is an array"},
      {"a file that did not load", R"({"file":"a.dat","error":"cannot be loaded"})", "",
       "did not load (cannot be loaded)"},
      {"an error that is no string", R"({"file":"a.dat","error":5})", "", "did not load (?)"},
      {"derived of the wrong type", with([](Json& j) { j["derived"] = 5; }), "derived",
       "must be an object"},
      {"a count of replacements that is no whole number",
       with([](Json& j) { j["replaced_characters"] = "2"; }), "replaced_characters",
       "must be a whole number, not a string"},
      {"a count of replacements that is null",
       with([](Json& j) { j["replaced_characters"] = nullptr; }), "replaced_characters",
       "must be a whole number, not null"},
      {"file of the wrong type", with([](Json& j) { j["file"] = 5; }), "file",
       "must be a string, not a number"},
      {"an object for a string", with([](Json& j) { j["pilot_name"] = Json::object(); }),
       "pilot_name", "must be a string or null, not an object"},
      {"a control byte in an unknown name", with([](Json& j) { j["a\x01\\"] = 1; }), "a\\x01\\x5C",
       "unknown member"},
      {"an empty name", with([](Json& j) { j[""] = 1; }), "\"\"", "unknown member"},
      {"an empty name in a slot", with([](Json& j) { j["slots"][0][""] = 1; }), "slots[0].\"\"",
       "unknown member"},
      {"null for a number", with([](Json& j) { j["pilot_age"] = nullptr; }), "pilot_age",
       "must be a number, not null"},
      {"true for a number", with([](Json& j) { j["wins"] = true; }), "wins",
       "must be a number, not true or false"},
      {"an array for a number", with([](Json& j) { j["cash"] = Json::array({1}); }), "cash",
       "must be a number, not an array"},
      {"a whole number with a fraction", with([](Json& j) { j["cash"] = 1000.0; }), "cash",
       "must be a whole number"},
      {"a fraction for a string", with([](Json& j) { j["pilot_name"] = 1.5; }), "pilot_name",
       "not a number with a fraction or an exponent"},
      {"a slot that is no object", with([](Json& j) { j["slots"][4] = 5; }), "slots[4]",
       "must be an object, not a number"},
      {"no slots", with([](Json& j) { j.erase("slots"); }), "slots", "missing"},
      {"slots that are no array", with([](Json& j) { j["slots"] = Json::object(); }), "slots",
       "must be an array of the 10 slots"},
      {"bands that are no array", with([](Json& j) { j["slots"][2]["hit"] = 5; }), "slots[2].hit",
       "array of 9 numbers"},
      {"a melee band the file does not keep", with([](Json& j) { j["slots"][7]["hit"][3] = 5; }),
       "slots[7].hit[3]", "a melee slot keeps only"},
  };
  for (const Case& c : cases) {
    auto read = unit_from_json(c.line);
    ASSERT_TRUE(std::holds_alternative<JsonUnitError>(read)) << c.name;
    const JsonUnitError& error = std::get<JsonUnitError>(read);
    // The member must match in full, while of the message a part is enough.
    EXPECT_EQ(error.member, c.member) << c.name;
    EXPECT_NE(error.message.find(c.message), std::string::npos) << c.name << ": " << error.message;
  }
}

// Whatever a line holds, it is read in time in proportion to its length,
// and a message quotes no more than a short piece of it.
TEST_F(UnitJsonReader, BoundsTheNestingAndWhatAMessageQuotes) {
  auto times = [](std::string_view piece, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += piece;
    return out;
  };
  // Longer than the 40 bytes of kJsonQuoteBytes, so a message must show 40 of them and three dots.
  const std::string long_name(100, 'k');
  Json with_slot = Json::parse(sample_json());
  // The slots are read after the record's own members, so this needs a line that is otherwise in
  // order.
  with_slot["slots"][0][long_name] = 1;
  const std::string with_slot_member = with_slot.dump();
  struct Case {
    const char* name;
    std::string line;
    std::string member;
    std::string message;  // the whole of it
  };
  // Bytes are counted from 1. In 65 brackets the last is byte 65; the 64 before it are parsed for
  // the path, and the innermost array has no element yet, which leaves 63 times [0]. Closers at
  // depth 0 do not count below it, so after ten of them the 65th opener is byte 75. Each {"a":
  // takes five bytes, so the 65th object opens at 64 * 5 + 1 = 321, and all 64 before it have a
  // key to name.
  const Case cases[] = {
      {"64 levels are parsed", times("[", 64) + times("]", 64), "",
       "the line is an array, not a unit's object"},
      {"65 levels are not", times("[", 65), times("[0]", 63),
       "nests objects and arrays more than 64 deep, from byte 65 of the line; a unit's line "
       "nests 4"},
      {"closers before the openers", times("]", 10) + times("[", 70), "",
       "nests objects and arrays more than 64 deep, from byte 75 of the line; a unit's line "
       "nests 4"},
      {"a million levels of objects", times("{\"a\":", 1000000) + "0" + times("}", 1000000),
       times("a.", 63) + "a",
       "nests objects and arrays more than 64 deep, from byte 321 of the line; a unit's line "
       "nests 4"},
      {"brackets in a name, after an escaped quote", "{\"x\\\"" + times("[", 70) + "\":1}",
       "x\"" + times("[", 38) + "...", "unknown member"},
      {"a long name", "{\"" + long_name + "\":1}", long_name.substr(0, 40) + "...",
       "unknown member"},
      {"a long name in a slot", with_slot_member, "slots[0]." + long_name.substr(0, 40) + "...",
       "unknown member"},
      {"a long reason of a file that did not load",
       R"({"file":"a.dat","error":")" + long_name + "\"}", "",
       "this line stands for a file that did not load (" + long_name.substr(0, 40) +
           "...), not for a unit"},
      {"no value", R"({"a":})", "a",
       "not valid JSON: parse error at line 1, column 6: syntax error while parsing value - "
       "unexpected '}'; expected '[', '{', or a literal"},
  };
  for (const Case& c : cases) {
    auto read = unit_from_json(c.line);
    ASSERT_TRUE(std::holds_alternative<JsonUnitError>(read)) << c.name;
    const JsonUnitError& error = std::get<JsonUnitError>(read);
    EXPECT_EQ(error.member, c.member) << c.name;
    // Compared in full, so that a quote cut too late or the parser's "last read" part left in
    // would show.
    EXPECT_EQ(error.message, c.message) << c.name;
  }
}

TEST_F(UnitJsonReader, FileAndDerivedMayBeLeftOut) {
  Json line = Json::parse(sample_json());
  line.erase("file");
  line.erase("derived");
  // An edited number shows that the value comes from the line, not from the sample's file.
  line["wins"] = 7;
  auto read = unit_from_json(line.dump());
  ASSERT_TRUE(std::holds_alternative<JsonUnit>(read));
  EXPECT_EQ(std::get<JsonUnit>(read).unit.wins, 7);
}

}  // namespace
}  // namespace qm
