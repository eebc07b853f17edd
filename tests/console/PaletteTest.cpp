/*
 * Checks how EgaColour turns a six-bit colour number into red, green and blue, and a few entries
 * of the default palette.
 */
#include <gtest/gtest.h>

#include "console/Palette.h"

namespace cantoplex {
namespace {

TEST(EgaColour, FollowsTheSixBitRule) {
  const struct {
    // Bits 4, 2 and 1 add 0xAA to red, green and blue; 32, 16 and 8 add 0x55. So 20 = 16 + 4 gives
    // red 0xAA and green 0x55.
    int number;
    Rgb rgb;
  } cases[] = {
      {0, {0, 0, 0}},           {1, {0, 0, 0xAA}},        {2, {0, 0xAA, 0}},
      {4, {0xAA, 0, 0}},        {7, {0xAA, 0xAA, 0xAA}},  {20, {0xAA, 0x55, 0}},
      {56, {0x55, 0x55, 0x55}}, {57, {0x55, 0x55, 0xFF}}, {63, {0xFF, 0xFF, 0xFF}},
  };
  for (const auto& c : cases) EXPECT_EQ(EgaColour(c.number), c.rgb) << c.number;
}

TEST(EgaColour, DefaultPaletteGivesTheFamiliarSixteen) {
  EXPECT_EQ(EgaColour(DefaultPalette[6]), (Rgb{0xAA, 0x55, 0}));  // brown, not dark yellow
  EXPECT_EQ(EgaColour(DefaultPalette[8]), (Rgb{0x55, 0x55, 0x55}));
  EXPECT_EQ(EgaColour(DefaultPalette[15]), (Rgb{0xFF, 0xFF, 0xFF}));
}

}  // namespace
}  // namespace cantoplex
