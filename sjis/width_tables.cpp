#include "sjis/width_tables.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "sjis/literal.h"

namespace qm {
namespace {

// The full-width forms of the printable ASCII characters 0x20-0x7E, in
// byte order. The backslash takes the yen sign and the tilde the overline,
// as in JIS X 0201 Roman, and the quotation mark, apostrophe and grave
// accent take the quotes ” ’ ‘; so ＼ ～ ｀ “ have no half-width form.
constexpr std::string_view kFullWidthAscii =
    "　！”＃＄％＆’（）＊＋，－．／０１２３４５６７８９：；＜＝＞？"
    "＠ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ［￥］＾＿"
    "‘ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚ｛｜｝￣"_sj;
static_assert(kFullWidthAscii.size() == 2 * (0x7E - 0x20 + 1));

// The full-width forms of the half-width katakana 0xA1-0xDF, in byte order.
constexpr std::string_view kFullWidthKatakana =
    "。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソ"
    "タチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン゛゜"_sj;
static_assert(kFullWidthKatakana.size() == 2 * (0xDF - 0xA1 + 1));

// The other way: full-width characters, and the hiragana of the same
// sounds, beside the half-width forms they give. Voicing is dropped (the
// sound mark comes from the kana lists below); ヮ ヰ ヱ ヵ ヶ and their
// hiragana have no half-width form of their own and take the nearest one.
struct HalfWidthRow {
  std::string_view full_width;
  std::string_view hiragana;
  std::string_view half_width;
};

constexpr HalfWidthRow kHalfWidthRows[] = {
    {"。「」、・ー゛゜"_sj, ""_sj, "｡｢｣､･ｰﾞﾟ"_sj},
    {"ァアィイゥウェエォオ"_sj, "ぁあぃいぅうぇえぉお"_sj, "ｧｱｨｲｩｳｪｴｫｵ"_sj},
    {"カガキギクグケゲコゴ"_sj, "かがきぎくぐけげこご"_sj, "ｶｶｷｷｸｸｹｹｺｺ"_sj},
    {"サザシジスズセゼソゾ"_sj, "さざしじすずせぜそぞ"_sj, "ｻｻｼｼｽｽｾｾｿｿ"_sj},
    {"タダチヂッツヅテデトド"_sj, "ただちぢっつづてでとど"_sj, "ﾀﾀﾁﾁｯﾂﾂﾃﾃﾄﾄ"_sj},
    {"ナニヌネノ"_sj, "なにぬねの"_sj, "ﾅﾆﾇﾈﾉ"_sj},
    {"ハバパヒビピフブプヘベペホボポ"_sj, "はばぱひびぴふぶぷへべぺほぼぽ"_sj,
     "ﾊﾊﾊﾋﾋﾋﾌﾌﾌﾍﾍﾍﾎﾎﾎ"_sj},
    {"マミムメモ"_sj, "まみむめも"_sj, "ﾏﾐﾑﾒﾓ"_sj},
    {"ャヤュユョヨ"_sj, "ゃやゅゆょよ"_sj, "ｬﾔｭﾕｮﾖ"_sj},
    {"ラリルレロ"_sj, "らりるれろ"_sj, "ﾗﾘﾙﾚﾛ"_sj},
    {"ヮワヰヱヲン"_sj, "ゎわゐゑをん"_sj, "ﾜﾜｲｴｦﾝ"_sj},
    {"ヴヵヶ"_sj, ""_sj, "ｳｶｹ"_sj},
};

// Kana whose half-width form is followed by ﾞ or by ﾟ.
constexpr std::string_view kVoicedKana =
    "がぎぐげござじずぜぞだぢづでどばびぶべぼ"
    "ガギグゲゴザジズゼゾダヂヅデドバビブベボヴ"_sj;
constexpr std::string_view kSemiVoicedKana = "ぱぴぷぺぽパピプペポ"_sj;
static_assert(kVoicedKana.size() == 2 * 41 && kSemiVoicedKana.size() == 2 * 10);

// Every double-byte character with a half-width form lies between 　 and ヶ.
constexpr std::uint16_t kFirstCode = 0x8140;
constexpr std::uint16_t kLastCode = 0x8396;

using FullWidthTable = std::array<std::uint16_t, 256>;
using HalfWidthTable = std::array<HalfWidthForm, kLastCode - kFirstCode + 1>;

// Reached only while a table is built at compile time: a call is not a
// constant expression, so a faulty table text stops the build.
void table_text_is_malformed() {}
void code_outside_the_half_width_table() {}
void code_given_two_half_width_forms() {}

constexpr std::uint16_t code_at(std::string_view s, std::size_t i) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(s[i]) << 8 |
                                    static_cast<unsigned char>(s[i + 1]));
}

// The double-byte text `full` holds one character for each byte of `half`.
constexpr void check_pairing(std::string_view full, std::string_view half) {
  if (full.size() != 2 * half.size()) table_text_is_malformed();
}

constexpr FullWidthTable build_full_width_table() {
  FullWidthTable table{};
  for (std::size_t b = 0; b < table.size(); ++b) table[b] = static_cast<std::uint16_t>(b);
  for (std::size_t b = 0x20; b <= 0x7E; ++b) table[b] = code_at(kFullWidthAscii, 2 * (b - 0x20));
  for (std::size_t b = 0xA1; b <= 0xDF; ++b) {
    table[b] = code_at(kFullWidthKatakana, 2 * (b - 0xA1));
  }
  return table;
}

constexpr HalfWidthForm& entry(HalfWidthTable& table, std::uint16_t code) {
  if (code < kFirstCode || code > kLastCode) code_outside_the_half_width_table();
  return table[code - kFirstCode];
}

constexpr void set_byte(HalfWidthTable& table, std::uint16_t code, unsigned char byte) {
  HalfWidthForm& form = entry(table, code);
  if (form.byte != 0) code_given_two_half_width_forms();
  form.byte = byte;
}

constexpr void set_mark(HalfWidthTable& table, std::string_view kana, unsigned char mark) {
  for (std::size_t i = 0; i + 1 < kana.size(); i += 2) {
    HalfWidthForm& form = entry(table, code_at(kana, i));
    if (form.byte == 0 || form.mark != 0) table_text_is_malformed();
    form.mark = mark;
  }
}

constexpr HalfWidthTable build_half_width_table() {
  HalfWidthTable table{};
  for (std::size_t b = 0x20; b <= 0x7E; ++b) {
    set_byte(table, code_at(kFullWidthAscii, 2 * (b - 0x20)), static_cast<unsigned char>(b));
  }
  for (const HalfWidthRow& row : kHalfWidthRows) {
    check_pairing(row.full_width, row.half_width);
    if (!row.hiragana.empty()) check_pairing(row.hiragana, row.half_width);
    for (std::size_t i = 0; i < row.half_width.size(); ++i) {
      auto byte = static_cast<unsigned char>(row.half_width[i]);
      set_byte(table, code_at(row.full_width, 2 * i), byte);
      if (!row.hiragana.empty()) set_byte(table, code_at(row.hiragana, 2 * i), byte);
    }
  }
  set_mark(table, kVoicedKana, 0xDE);
  set_mark(table, kSemiVoicedKana, 0xDF);
  return table;
}

constexpr FullWidthTable kFullWidth = build_full_width_table();
constexpr HalfWidthTable kHalfWidth = build_half_width_table();

static_assert(kFullWidth['\\'] == 0x818F && kFullWidth['~'] == 0x8150);
static_assert(kFullWidth[0xDC] == 0x838F);

}  // namespace

std::uint16_t full_width_form(unsigned char b) { return kFullWidth[b]; }

HalfWidthForm half_width_form(std::uint16_t code) {
  if (code < kFirstCode || code > kLastCode) return {};
  return kHalfWidth[code - kFirstCode];
}

}  // namespace qm
