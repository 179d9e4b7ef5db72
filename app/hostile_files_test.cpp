// Files made to hurt, and what the viewer does with each. A file is the
// bytes of a table row, written to a temporary directory and viewed as the
// program views it: named on the command line, once at level 2 everywhere
// and once at the default levels. Every such file loads; the row's check
// says what its report or record must hold, as bytes where that is
// defined, or as the same result as a plainer file where that says more.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "app/run.h"
#include "platform/dos_text_sink.h"
#include "report/report.h"
#include "sjis/literal.h"
#include "support/captured_output.h"
#include "support/temp_dir.h"
#include "unitfile/unit_layout.h"
#include "unitfile/unit_loader.h"
#include "unitfile/unit_writer.h"

namespace qm {
namespace {

const std::string kBanner = "qmview " QMVIEW_VERSION " - ユニットデータビューア\n"_sj.str();
const std::string kSeparator = std::string(79, '-') + "\n";
const std::vector<std::string> kDetailed = {"/D2", "/M2", "/G2", "/A2", "/E2", "/W2"};

std::string sample() { return test::read_file(QMVIEW_SOURCE_DIR "/examples/blue_falcon.dat"); }

UnitRecord load(std::string_view bytes) {
  std::unique_ptr<UnitRecord> unit = load_unit_from_bytes(bytes);
  return unit ? *unit : UnitRecord();
}

std::string saved(const UnitRecord& unit) {
  StringSink file;
  DosTextSink dos(file);
  EXPECT_EQ(save_unit(unit, dos), std::nullopt);
  return file.text;
}

// Line n (from 1) of a CR LF file replaced.
std::string with_line(std::string file, int n, std::string_view text) {
  std::size_t start = 0;
  for (int i = 1; i < n; ++i) start = file.find("\r\n", start) + 2;
  return file.replace(start, file.find("\r\n", start) - start, text);
}

// The sample unit with one member of its record changed.
std::string sample_with(const std::function<void(UnitRecord&)>& change) {
  UnitRecord unit = load(sample());
  change(unit);
  return saved(unit);
}

// A file of the standard form with every number field holding `number`
// and every string field "x".
std::string every_number(std::string_view number) {
  std::string file;
  int line = 1;
  for (const FieldInfo& f : unit_fields()) {
    if (f.line != line) {
      file += "\r\n";
      line = f.line;
    }
    if (f.position > 1) file += ',';
    file += f.letter == 's' ? std::string("\"x\"") : std::string(number);
  }
  return file + "\r\n";
}

// Bytes from a fixed sequence, every value alike; without the 0x1A mark
// when asked, so that the whole text is read.
std::string garbage(std::size_t size, bool with_mark) {
  std::string bytes;
  std::uint32_t x = 2463534242u;
  while (bytes.size() < size) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    auto b = static_cast<char>(x >> 24);
    if (with_mark || b != '\x1A') bytes += b;
  }
  return bytes;
}

std::string report_of(std::string_view bytes, const std::vector<std::string>& levels) {
  StringSink out;
  StringSink err;
  {
    std::vector<std::string> args = levels;
    test::TempDir dir;
    args.push_back(dir.write("unit.dat", bytes));
    run_arguments(args, out, err);
  }
  std::size_t start = out.text.find(kSeparator);
  return start == std::string::npos ? out.text : out.text.substr(start);
}

// The lines of a report, each without its line feed.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0, end; start < text.size(); start = end + 1) {
    end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

// The first line of text that starts with head; "" when there is none.
std::string line_starting(const std::string& text, std::string_view head) {
  for (const std::string& line : lines_of(text)) {
    if (line.starts_with(head)) return line;
  }
  return "";
}

// Every 32-bit member of the unit holds long_value, every 16-bit one
// short_value.
void expect_every_number(const UnitRecord& unit, std::int32_t long_value,
                         std::int16_t short_value) {
  for_each_unit_field(unit, [&](const FieldInfo& f, const auto& member) {
    using T = std::remove_cvref_t<decltype(member)>;
    if constexpr (std::is_same_v<T, std::int32_t>) {
      EXPECT_EQ(member, long_value) << f.member;
    } else if constexpr (std::is_same_v<T, std::int16_t>) {
      EXPECT_EQ(member, short_value) << f.member;
    }
  });
}

// From the first place where head stands to the end of that line; "" when
// it stands nowhere.
std::string item_from(const std::string& text, std::string_view head) {
  std::size_t start = text.find(head);
  if (start == std::string::npos) return "";
  return text.substr(start, text.find('\n', start) - start);
}

// What viewing a file gave.
struct Viewed {
  UnitRecord unit;       // what load_unit made of the file
  std::string detailed;  // the report at level 2 everywhere
  std::string plain;     // the report at the default levels
};

struct HostileFile {
  const char* what;
  std::function<std::string()> bytes;
  std::function<void(const Viewed&)> check;
};

const std::vector<HostileFile>& hostile_files() {
  static const std::vector<HostileFile> files = {
      {"binary garbage, every byte value: read up to its first 0x1A",
       [] { return garbage(4096, true); },
       [](const Viewed& v) {
         std::string bytes = garbage(4096, true);
         ASSERT_NE(bytes.find('\x1A'), std::string::npos);
         EXPECT_EQ(v.unit, load(bytes.substr(0, bytes.find('\x1A'))));
       }},
      {"binary garbage without the mark, over several read blocks",
       [] { return garbage(300000, false); },
       [](const Viewed& v) {
         // Read from the file block by block as from memory at once.
         std::string bytes = garbage(300000, false);
         EXPECT_EQ(v.unit, load(bytes));
       }},
      {"0x1A at the start: an empty file", [] { return "\x1A" + sample(); },
       [](const Viewed& v) {
         EXPECT_EQ(v.unit, load(""));
         EXPECT_EQ(v.detailed, report_of("", kDetailed));
       }},
      {"0x1A in the middle: the file ends there",
       [] {
         std::string file = sample();
         return file.insert(file.size() / 2, "\x1A");
       },
       [](const Viewed& v) {
         std::string file = sample();
         std::string head = file.substr(0, file.size() / 2);
         EXPECT_EQ(v.unit, load(head));
         EXPECT_EQ(v.detailed, report_of(head, kDetailed));
         EXPECT_NE(v.unit, load(file));
       }},
      {"0x1A at the end: no effect", [] { return sample() + "\x1A"; },
       [](const Viewed& v) {
         EXPECT_EQ(v.unit, load(sample()));
         EXPECT_EQ(v.plain, report_of(sample(), {}));
       }},
      {"a lone quote early: the pilot's name runs to the end of the file",
       [] {
         std::string file = sample();
         return file.erase(file.find("\",24,"), 1);  // the closing quote of the name
       },
       [](const Viewed& v) {
         // The name's stretch swallows every delimiter after it: each later
         // string's quotes leave it and enter it again. The rest of the
         // file, as read (CR LF as LF), less its last byte, is the name,
         // and every later field is empty.
         std::string file = sample();
         file.erase(file.find("\",24,"), 1);
         std::string read;
         for (std::size_t i = file.find("神崎"_sj.view()); i < file.size(); ++i) {
           if (file.compare(i, 2, "\r\n") != 0)
             read += file[i];
           else
             read += '\n', ++i;
         }
         read.pop_back();
         EXPECT_EQ(v.unit.pilot_name, read);
         EXPECT_EQ(v.unit.pilot_age, 0);
         EXPECT_EQ(v.unit.mechanic_name, std::nullopt);
         EXPECT_EQ(v.unit.engine_output, 0);
         EXPECT_NE(v.plain.find("ドーラー　　："_sj.str() + read + "／０歳、(null)\n"_sj.str()),
                   std::string::npos);
       }},
      {"a lead byte before a comma takes the comma: later fields shift by one",
       [] {
         std::string file = sample();
         return file.insert(file.find(",\"男\""_sj.view()), "\x81");  // after the age
       },
       [](const Viewed& v) {
         UnitRecord plain = load(sample());
         EXPECT_EQ(v.unit.pilot_age, 24);               // the number before the lead byte
         EXPECT_EQ(v.unit.pilot_gender, std::nullopt);  // the field that was pilot_hit
         EXPECT_EQ(v.unit.pilot_hit, plain.pilot_evade);
         EXPECT_EQ(v.unit.kills, 0);  // the empty string of line 6
         EXPECT_NE(v.plain.find("／２４歳、(null)\n"_sj.view()), std::string::npos);
       }},
      {"a lead byte before the closing quote takes the quote: the field runs on",
       [] { return with_line(sample(), 66, "\"xyz\x81\""); },
       [](const Viewed& v) {
         EXPECT_EQ(v.unit.spare_66_1, "xyz\x81\"\n0,20,0,0,0,0");
         for (int k = 0; k < kWeaponSlots; ++k) EXPECT_EQ(v.unit.slots[k].s_28, 0) << k;
       }},
      {"a lead byte at the end of the file, inside a string",
       [] { return "0,0\r\n\"\"\r\n\"\"\r\n0\r\n\"Taro\x81"; },
       [](const Viewed& v) {
         // The last byte of a string field goes, whatever it is.
         EXPECT_EQ(v.unit.pilot_name, "Taro");
         EXPECT_EQ(line_starting(v.plain, "ドーラー"_sj),
                   "ドーラー　　：Taro／０歳、(null)"_sj.str());
       }},
      {"a string that ends in a lone lead byte is shown as stored",
       [] { return "0,0\r\n\"\"\r\n\"\"\r\n0\r\n\"Taro\x81\""; },
       [](const Viewed& v) {
         EXPECT_EQ(v.unit.pilot_name, "Taro\x81");
         EXPECT_EQ(line_starting(v.plain, "ドーラー"_sj),
                   "ドーラー　　：Taro"_sj.str() + "\x81" + "／０歳、(null)"_sj.str());
       }},
      {"a 10,000-byte mount: the rows hold it whole",
       [] {
         return sample_with([](UnitRecord& u) { u.slots[0].mount = std::string(10000, '#'); });
       },
       [](const Viewed& v) {
         // The same rows as with a one-byte mount, the mount in its place.
         std::string short_mount = sample_with([](UnitRecord& u) { u.slots[0].mount = "#"; });
         for (const auto& [report, levels] : {std::pair{&v.plain, std::vector<std::string>{}},
                                              std::pair{&v.detailed, kDetailed}}) {
           std::string expected = report_of(short_mount, levels);
           ASSERT_EQ(std::count(expected.begin(), expected.end(), '#'), 1);
           expected.replace(expected.find('#'), 1, std::string(10000, '#'));
           EXPECT_EQ(*report, expected);
         }
       }},
      {"a 10,000-byte attribute string: shown in part, searched whole",
       [] {
         return sample_with(
             [](UnitRecord& u) { u.slots[0].attributes = std::string(9998, 'x') + "盾"_sj.str(); });
       },
       [](const Viewed& v) {
         // Only its first 18 bytes are shown, but the 盾 at its end makes
         // the weapon a shield as it would in a short string.
         std::string short_one = sample_with(
             [](UnitRecord& u) { u.slots[0].attributes = std::string(18, 'x') + "盾"_sj.str(); });
         EXPECT_EQ(v.plain, report_of(short_one, {}));
         EXPECT_EQ(v.detailed, report_of(short_one, kDetailed));
         std::string no_shield =
             sample_with([](UnitRecord& u) { u.slots[0].attributes = std::string(18, 'x'); });
         EXPECT_NE(v.plain, report_of(no_shield, {}));
       }},
      {"a 1,000-byte MD name: cut to its column, its level still read",
       [] {
         return sample_with([](UnitRecord& u) {
           std::string name;
           for (int i = 0; i < 249; ++i) name += "ＭＤ"_sj;
           u.md_name = name + "Ｌ３"_sj.str();
         });
       },
       [](const Viewed& v) {
         ASSERT_EQ(v.unit.md_name->size(), 1000u);
         EXPECT_EQ(item_from(v.plain, "Ｍ  Ｄ："_sj), "Ｍ  Ｄ：MDMDMDMDMDMDM[at 4/df 6]"_sj.str());
         // Level 3 as in a short name: the same shield values.
         std::string short_one =
             sample_with([](UnitRecord& u) { u.md_name = "ＭＤＬ３"_sj.str(); });
         std::string expected = report_of(short_one, kDetailed);
         std::string md_item = item_from(expected, "Ｍ  Ｄ："_sj);
         expected.replace(expected.find(md_item), md_item.size(),
                          item_from(v.detailed, "Ｍ  Ｄ："_sj));
         EXPECT_EQ(v.detailed, expected);
       }},
      {"every number 2147483647: longs keep it, 16-bit fields their low bits",
       [] { return every_number("2147483647"); },
       [](const Viewed& v) {
         expect_every_number(v.unit, INT32_MAX, -1);
         std::string mechanic = line_starting(v.plain, "メカニック"_sj);
         EXPECT_TRUE(mechanic.ends_with("x[Level 2147483647(+121修正)]"_sj.view())) << mechanic;
         EXPECT_EQ(line_starting(v.plain, "ＱＭ開発資金"_sj), "ＱＭ開発資金：－２Ｃｒ"_sj.str());
       }},
      {"every number -2147483648", [] { return every_number("-2147483648"); },
       [](const Viewed& v) {
         expect_every_number(v.unit, INT32_MIN, 0);
         std::string mechanic = line_starting(v.plain, "メカニック"_sj);
         EXPECT_TRUE(mechanic.ends_with("x[Level -2147483648(-121修正)]"_sj.view())) << mechanic;
         EXPECT_EQ(line_starting(v.plain, "ＱＭ開発資金"_sj), "ＱＭ開発資金：０Ｃｒ"_sj.str());
       }},
      {"every number 99999999999: wraps in 32 bits", [] { return every_number("99999999999"); },
       [](const Viewed& v) {
         // 99999999999 - 23 * 2^32 = 1215752191 = 0x4876E7FF
         expect_every_number(v.unit, 1215752191, -6145);
         std::string mechanic = line_starting(v.plain, "メカニック"_sj);
         EXPECT_TRUE(mechanic.ends_with("x[Level 1215752191(+105修正)]"_sj.view())) << mechanic;
         EXPECT_EQ(line_starting(v.plain, "ＱＭ開発資金"_sj),
                   "ＱＭ開発資金：－１８６３４６２９１４Ｃｒ"_sj.str());
       }},
      {"every band value -47: the byte 0x01, '0' less 47",
       [] {
         return sample_with([](UnitRecord& u) {
           u.slots[0].hit.fill(-47);
           u.slots[0].penetration.fill(-47);
           u.slots[0].hit_bonus = 0;
         });
       },
       [](const Viewed& v) {
         std::string codes(9, '\x01');
         EXPECT_NE(v.plain.find(codes + " " + codes), std::string::npos);
         EXPECT_EQ(line_starting(v.detailed, "７６ｍｍ"_sj).substr(24, 11), " " + codes + " ");
       }},
      {"every band value -32768: '?'",
       [] {
         return sample_with([](UnitRecord& u) {
           u.slots[0].hit.fill(-32768);
           u.slots[0].penetration.fill(-32768);
         });
       },
       [](const Viewed& v) {
         std::string codes(9, '?');
         EXPECT_NE(v.plain.find(codes + " " + codes), std::string::npos);
         EXPECT_EQ(line_starting(v.detailed, "７６ｍｍ"_sj).substr(24, 11), " " + codes + " ");
       }},
      {"blanks only: an empty file", [] { return "   \r\n \t \r\n  ,  ,\r\n"; },
       [](const Viewed& v) {
         EXPECT_EQ(v.unit, load(""));
         EXPECT_EQ(v.detailed, report_of("", kDetailed));
       }},
  };
  return files;
}

TEST(HostileFiles, EachLoadsAndIsReportedAsItsRowSays) {
  for (const HostileFile& file : hostile_files()) {
    SCOPED_TRACE(file.what);
    test::TempDir dir;
    const std::string name = dir.write("hostile.dat", file.bytes());
    std::unique_ptr<UnitRecord> unit = load_unit(name).unit;
    ASSERT_NE(unit, nullptr);
    Viewed viewed{*unit, "", ""};
    release_unit(std::move(unit));
    for (std::string* report : {&viewed.detailed, &viewed.plain}) {
      std::vector<std::string> args;
      if (report == &viewed.detailed) args = kDetailed;
      args.push_back(name);
      int status = -1;
      CapturedOutput output =
          capture_output([&](Streams& s) { status = run_arguments(args, s.out, s.err); });
      EXPECT_EQ(status, 0);
      EXPECT_EQ(output.err, kBanner + "表示データ -> \""_sj.str() + name + "\"\n");
      EXPECT_TRUE(output.out.starts_with(kSeparator));
      EXPECT_TRUE(output.out.ends_with(kSeparator));
      *report = std::move(output.out);
    }
    file.check(viewed);
  }
}

TEST(HostileFiles, AHundredMegabyteFieldIsReadAndPrintedWhole) {
  // The mount of the first weapon: its row holds it whole, where a one-byte
  // mount stands in the same report. Reading grows the field by doubling
  // and keeps it in place, so the time is linear in its size (not
  // asserted; docs/robustness.md gives the figures).
  const std::size_t size = 100 * 1000 * 1000;
  std::string mount;
  mount.reserve(size);
  while (mount.size() < size) mount += "箇所"_sj;
  test::TempDir dir;
  const std::string name =
      dir.write("big.dat", sample_with([&](UnitRecord& u) { u.slots[0].mount = mount; }));

  std::unique_ptr<UnitRecord> unit = load_unit(name).unit;
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->slots[0].mount, mount);
  release_unit(std::move(unit));

  int status = -1;
  CapturedOutput output =
      capture_output([&](Streams& s) { status = run_arguments({name}, s.out, s.err); });
  EXPECT_EQ(status, 0);
  const std::string expected =
      report_of(sample_with([](UnitRecord& u) { u.slots[0].mount = "#"; }), {});
  const std::size_t at = expected.find('#');
  ASSERT_NE(at, std::string::npos);
  ASSERT_EQ(output.out.size(), expected.size() - 1 + size);
  EXPECT_EQ(output.out.compare(0, at, expected, 0, at), 0);
  EXPECT_EQ(output.out.compare(at, size, mount), 0);
  EXPECT_EQ(output.out.compare(at + size, std::string::npos, expected, at + 1), 0);
}

TEST(HostileFiles, NamesThatCannotBeLoadedAreToldAndPassedOver) {
  test::TempDir dir;
  const std::string plain = dir.write("plain.dat", sample());
  std::vector<std::string> names = {
      dir.path().string(),                            // a directory
      (dir.path() / "missing.dat").string(),          // nothing there
      plain + "/inside.dat",                          // a file taken for a directory
      (dir.path() / std::string(300, 'n')).string(),  // a name too long for the system
      "",                                             // no name at all
  };
  // A file without read permission fails where permissions keep this
  // process out; they do not keep out the superuser (the CI runs as root),
  // and on Windows they only make a file read-only. The names above fail
  // for everyone.
  const std::string locked = dir.write("locked.dat", sample());
  std::filesystem::permissions(locked, std::filesystem::perms::none);
  if (!std::ifstream(locked)) names.push_back(locked);
  std::vector<std::string> args = names;
  args.push_back(plain);

  int status = -1;
  CapturedOutput output =
      capture_output([&](Streams& s) { status = run_arguments(args, s.out, s.err); });
  std::string expected_err = kBanner;
  for (const std::string& name : names)
    expected_err += "読み込みエラー -> \""_sj.str() + name + "\"\n";
  expected_err += "表示データ -> \""_sj.str() + plain + "\"\n";
  EXPECT_EQ(output.err, expected_err);
  EXPECT_EQ(output.out, report_of(sample(), {}));
  EXPECT_EQ(status, 1);
  std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
}

}  // namespace
}  // namespace qm
