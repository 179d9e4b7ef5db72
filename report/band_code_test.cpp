/*
 * Checks the band codes from the bottom up: one value to one character, a hit band with its bonus,
 * then whole nine-band rows for a slot.
 */
#include "report/band_code.h"

#include <gtest/gtest.h>

#include <string>

namespace qm {
namespace {

TEST(BandCode, ValuesToCharacters) {
  struct Case {
    std::int16_t value;
    char code;
  };
  const Case cases[] = {
      {0, '0'},  {9, '9'},  {10, 'A'},     {35, 'Z'},  {36, 'Z'},     {32767, 'Z'},
      {-1, '/'}, {-2, '.'}, {-47, '\x01'}, {-48, '?'}, {-32768, '?'},
  };
  for (const Case& c : cases) EXPECT_EQ(band_code(c.value), c.code) << c.value;
}

TEST(BandCode, HitBandsTakeATenthOfTheBonusUnlessZero) {
  struct Case {
    std::int16_t hit;
    std::int16_t bonus;
    std::int16_t band;
  };
  // The tenth of the bonus truncates toward zero: 59 adds 5 and -15 takes 1. The last case wraps,
  // 32767 + 1 giving -32768.
  const Case cases[] = {
      {0, 25, 0},  {0, -15, 0}, {5, 25, 7},   {5, 59, 10},
      {5, -15, 4}, {5, 9, 5},   {-3, 20, -1}, {32767, 10, -32768},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(hit_band(c.hit, c.bonus), c.band) << c.hit << " + " << c.bonus;
  }
}

TEST(BandCode, OnlyHitBandsGetTheBonus) {
  WeaponSlot slot;
  slot.hit = {5, 0, 9, 26, 1, 2, 3, -1, 40};
  slot.penetration = {5, 0, 9, 26, 1, 2, 3, -1, 40};
  // Adds 1 to each nonzero hit band: 9 becomes 10, shown as A, and -1 becomes 0, while the 0
  // stays.
  slot.hit_bonus = 10;
  std::string row = "|";
  append_hit_codes(row, slot);
  append_penetration_codes(row, slot);
  EXPECT_EQ(row,
            "|60AR2340Z"
            "509Q123/Z");
}

}  // namespace
}  // namespace qm
