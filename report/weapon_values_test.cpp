#include "report/weapon_values.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

#include "sjis/chars.h"
#include "sjis/literal.h"
#include "sjis/strings.h"

namespace qm {
namespace {

// The marks as a search for each character finds them, one by one.
AttributeMarks searched_marks(std::string_view attributes) {
  auto holds = [&](std::string_view set) { return find_any_char(attributes, set) != npos; };
  AttributeMarks marks;
  marks.precise = holds(kPreciseMark);
  marks.parry = holds(kParryMark);
  marks.shield = holds(kShieldMark);
  marks.flow = holds(kFlowMark);
  marks.low_weight = holds("ＭＲＧ"_sj) || contains_all_chars("白投"_sj, attributes);
  return marks;
}

// precise, parry, shield, flow, low weight: a letter for each mark held.
std::string describe(const AttributeMarks& m) {
  return std::string() + (m.precise ? 'P' : '-') + (m.parry ? 'p' : '-') + (m.shield ? 'S' : '-') +
         (m.flow ? 'F' : '-') + (m.low_weight ? 'L' : '-');
}

// The one pass over the attributes finds what the searches find, on random
// attributes made of the marks, their single bytes (a mark's trail byte
// after another lead byte must not count), other characters and lead bytes
// that end the text.
TEST(AttributeMarks, OnePassFindsWhatTheSearchesFind) {
  const std::string pieces[] = {
      std::string(kPreciseMark),
      std::string(kParryMark),
      std::string(kShieldMark),
      std::string(kFlowMark),
      std::string("Ｍ"_sj),
      std::string("Ｒ"_sj),
      std::string("Ｇ"_sj),
      std::string("白"_sj),
      std::string("投"_sj),
      std::string("ワ"_sj),
      "\x82",
      "\x8F",
      "\x90",
      "A",
      "M",
      " ",
      "\xB0",
      std::string(1, '\0'),
  };
  std::mt19937 random(19);
  std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1);
  std::uniform_int_distribution<int> length(0, 8);
  for (int round = 0; round < 20000; ++round) {
    std::string attributes;
    for (int n = length(random); n > 0; --n) attributes += pieces[piece(random)];
    WeaponSlot slot;
    if (round % 50 != 0) slot.attributes = attributes;  // now and then absent
    const AttributeMarks found = attribute_marks(slot);
    const AttributeMarks searched = searched_marks(text_or_empty(slot.attributes));
    ASSERT_EQ(describe(found), describe(searched)) << "attributes: " << attributes;
  }
}

}  // namespace
}  // namespace qm
