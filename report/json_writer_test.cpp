#include "report/json_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "report/unit_json.h"
#include "sjis/literal.h"
#include "sjis/utf8_text.h"
#include "support/example_unit.h"
#include "unitfile/unit_layout.h"

namespace qm {
namespace {

using namespace std::string_literals;

TEST(JsonWriter, NestsAndSeparates) {
  JsonWriter json;
  json.begin_object();
  json.key("a");
  json.number(-32768);
  json.key("b");
  json.begin_array();
  json.null();
  json.begin_object();
  json.end_object();
  json.begin_array();
  json.end_array();
  json.boolean(true);
  json.end_array();
  json.key("c");
  json.text(std::nullopt);
  json.key("d");
  json.text(std::string());
  json.end_object();
  EXPECT_EQ(json.take(), R"({"a":-32768,"b":[null,{},[],true],"c":null,"d":""})");
}

TEST(JsonWriter, FileNamesAsTheSystemGivesThem) {
  const bool utf8_names = file_name_is_utf8("\xE3\x83\xA6");
  struct Case {
    std::string name;
    std::string json;
  };
  const Case cases[] = {
      {"\x95\\.dat", "\"表.dat\""},  // not UTF-8: code page 932
      {"a\x1b[2J\"\\\r.dat", R"("a\u001b[2J\"\\\r.dat")"},
      {"ユニット○.dat", utf8_names ? "\"ユニット○.dat\"" : ""},
      {"a\xC2\x9B\x7F", utf8_names ? R"("a\u009b\u007f")" : ""},
      {"\U00010000\U0010FFFF.dat", utf8_names ? "\"\U00010000\U0010FFFF.dat\"" : ""},
  };
  JsonWriter json;
  for (const Case& c : cases) {
    if (c.json.empty()) continue;  // no name is UTF-8 on this system
    json.file_name(c.name);
    EXPECT_EQ(json.take(), c.json) << c.name;
  }
}

TEST(JsonWriter, AnyBytesGiveAValidString) {
  struct Case {
    std::string cp932;
    std::string json;
  };
  const Case cases[] = {
      {"星野"_sj.c_str(), "\"星野\""},
      {"a\"b\\c", R"("a\"b\\c")"},
      {"\x1b[2J\r\n\t\x7f\x01", R"("\u001b[2J\r\n\t\u007f\u0001")"},
      // A lead byte before a control character, a lead byte at the end,
      // bytes that are no character: U+FFFD each, nothing dropped.
      {"\x81\x0a\x80\xff\x82", "\"\xEF\xBF\xBD\\n\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
      // 表 ends in the byte of a backslash, which stays part of it.
      {"\x95\\", "\"表\""},
  };
  JsonWriter json;
  for (const Case& c : cases) {
    json.string(c.cp932);
    EXPECT_EQ(json.take(), c.json) << c.cp932;
  }
}

// Every member of a slot that the file holds has its name in the slot's
// object, and every member of the record its own.
TEST(UnitJson, NamesEveryMember) {
  JsonWriter json;
  UnitRecord unit = example_unit();
  std::string line = unit_json(json, "a.dat", unit, compute_figures(unit));
  ASSERT_FALSE(line.empty());
  EXPECT_EQ(line.back(), '\n');
  std::size_t slots = line.find("\"slots\":[{");
  std::size_t second_slot = line.find("},{", slots);
  ASSERT_NE(slots, std::string::npos);
  for (const FieldInfo& f : unit_fields()) {
    if (f.letter == '*') continue;
    std::string key = std::string("\"").append(f.member).append("\":");
    if (f.slot < 0) {
      EXPECT_NE(line.substr(0, slots).find(key), std::string::npos) << key;
    } else if (f.slot == 0) {
      EXPECT_NE(line.substr(slots, second_slot - slots).find(key), std::string::npos) << key;
    }
  }
  // The derived figures of the example unit, worked by hand.
  EXPECT_NE(line.find("\"derived\":{\"total_weight\":200,\"reaction\":57,\"movement\":7,"
                      "\"mctl\":2,\"mc_bonus\":5,\"thrust_count\":1,\"md_level_bonus\":30,"),
            std::string::npos)
      << line;
}

}  // namespace
}  // namespace qm
