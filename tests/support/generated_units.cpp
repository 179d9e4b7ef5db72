/*
 * Makes the bytes of one test unit file from a family and an index. The pair seeds a generator and
 * every later choice is a draw from it, so the number and order of the draws decide the bytes: an
 * added draw shifts all the choices after it. Three families walk the layout table and write field
 * after field, while the mutated one copies a sample file and makes one to six small changes. Only
 * the samples' content is kept between calls.
 */
#include "support/generated_units.h"

#include <array>
#include <string_view>
#include <vector>

#include "sjis/literal.h"
#include "support/temp_dir.h"
#include "unitfile/unit_layout.h"

namespace qm::test {
namespace {

// splitmix64: the same series on every machine.
class Random {
 public:
  // The multiplier is odd, so two different seeds never start from the same state_.
  explicit Random(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15u + 1) {}
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }
  // Both ends count: between(0, 2) gives next() % 3 and so 0, 1 or 2. lo must not exceed hi, since
  // hi = lo - 1 would divide by zero. The span is taken in 64 bits, which holds the full 32-bit
  // range.
  long long between(long long lo, long long hi) {
    return lo + static_cast<long long>(next() % static_cast<std::uint64_t>(hi - lo + 1));
  }
  bool chance(int percent) { return between(1, 100) <= percent; }
  template <std::size_t N>
  std::string_view pick(const std::array<std::string_view, N>& pool) {
    return pool[next() % N];
  }

 private:
  std::uint64_t state_;
};

// Texts a unit holds: kana, kanji (one with the trail byte 0x5C), half-width
// kana, full-width letters, commas, a line end and paired quotes, all of
// which a file holds between quotes.
constexpr std::array<std::string_view, 16> kTexts = {
    "神崎アキラ"_sj, "ﾂﾊﾞｻ"_sj,    "ＭＤ－Ｌ１２"_sj,     "アサルトライフル"_sj,
    "右腕"_sj,       "表示"_sj,    "精受盾"_sj,           "Jack",
    "a,b",           "two\nlines", "say \"\"hi\"\"",      "ﾚｲ"_sj,
    "〓"_sj,         "",           "ＣＰ－２０００  "_sj, "男"_sj};

// Fields that a damaged or hand-edited file may hold.
constexpr std::array<std::string_view, 18> kHostileFields = {"\"ab\"c",
                                                             "\"x",
                                                             "\"ab\x82\"\"",
                                                             "ab",
                                                             std::string_view("\"a\0b\"", 5),
                                                             "１２"_sj,
                                                             "99999",
                                                             "-70000",
                                                             "  +12 ",
                                                             "\"\r\"",
                                                             "\"\"\"\"",
                                                             ",",
                                                             "",
                                                             "\"a\"\"b\"",
                                                             "\x82",
                                                             "7x",
                                                             "\"\x1A\"",
                                                             "4294967296"};

// Bytes that change what a field means.
constexpr std::array<std::string_view, 8> kHostileBytes = {
    "\"", ",", "\n", "\r", "\x82", "\x1A", std::string_view("\0", 1), "x"};

// Small values come up in about 60 of 100 cases. The rest span the whole signed range, 16 bits for
// 'd' and 32 bits for other letters, limits included.
std::string number_field(Random& r, char letter) {
  if (r.chance(60)) return std::to_string(r.between(0, 100));
  if (letter == 'd') return std::to_string(r.between(-32768, 32767));
  return std::to_string(r.between(-2147483648LL, 2147483647LL));
}

std::string text_field(Random& r, UnitFamily family) {
  // The family is tested first, so the other families make no draw here. An absent text has no
  // quotes at all, unlike the quoted empty text that the pool can give.
  if (family == UnitFamily::kAbsentTexts && r.chance(30)) return "";  // absent
  // The pool's texts already have their inner quotes doubled, so they are wrapped as they stand.
  return "\"" + std::string(r.pick(kTexts)) + "\"";
}

std::string unit_file(Random& r, UnitFamily family) {
  const std::vector<FieldInfo> fields = unit_fields();
  const bool lf = family == UnitFamily::kAdversarial && r.chance(20);
  std::string file = family == UnitFamily::kAdversarial && r.chance(5) ? "\xEF\xBB\xBF" : "";
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const FieldInfo& f = fields[i];
    // The fields must come in file order: a change of line number writes one line end, whatever
    // the step, and an unchanged one a comma.
    if (i > 0) file += f.line == fields[i - 1].line ? "," : (lf ? "\n" : "\r\n");
    if (family == UnitFamily::kAdversarial && r.chance(4)) {
      // This replaces a field of whatever letter. An entry such as a bare comma or an open quote
      // can also shift how the fields after it are read.
      file += r.pick(kHostileFields);
    } else if (f.letter == 's') {
      file += text_field(r, family);
    } else {
      file += f.letter == '*' ? std::string("0") : number_field(r, f.letter);
    }
  }
  return file + (lf ? "\n" : "\r\n");
}

std::string mutated_sample(Random& r) {
  // Read once, at the first call. A sample that cannot be read is an empty string, which skips the
  // loop below and is returned as it is.
  static const std::array<std::string, 3> samples = {
      read_file(QMVIEW_SOURCE_DIR "/examples/blue_falcon.dat"),
      read_file(QMVIEW_SOURCE_DIR "/examples/iron_boar.dat"),
      read_file(QMVIEW_SOURCE_DIR "/examples/sylphid.dat")};
  std::string file = samples[r.next() % samples.size()];
  // Erasing can use up the file, and the emptiness test keeps the modulo below from dividing by
  // zero.
  for (long long n = r.between(1, 6); n > 0 && !file.empty(); --n) {
    const std::size_t at = r.next() % file.size();
    switch (r.between(0, 2)) {
      case 0: file.insert(at, r.pick(kHostileBytes)); break;
      case 1: file.erase(at, 1); break;
      default: file[at] = r.pick(kHostileBytes)[0]; break;
    }
  }
  return file;
}

}  // namespace

std::string generated_unit_file(UnitFamily family, std::uint32_t index) {
  // The index fills the low 32 bits and the family the bits above, so no two pairs share a seed:
  // family 1 with index 5 gives 0x100000005.
  Random r((static_cast<std::uint64_t>(family) << 32) | index);
  return family == UnitFamily::kMutated ? mutated_sample(r) : unit_file(r, family);
}

}  // namespace qm::test
