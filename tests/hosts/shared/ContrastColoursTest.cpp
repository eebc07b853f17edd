#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "hosts/shared/ContrastColours.h"

namespace cantoplex {
namespace {

// sRGB channel to linear light.
double Linear(std::uint8_t channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(Rgb c) { return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b); }

// The contrast ratio of two colours as web accessibility measures it, from
// their relative luminance: 1 for the same colour, 21 for black on white.
double ContrastRatio(Rgb a, Rgb b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The EGA colour numbers the program draws with: text and drawing on the
// light grey of its screens, and the text mode's light grey on black.
constexpr int Black = 0, Blue = 1, Green = 2, Red = 4, LightGrey = 7, DarkGrey = 56, White = 63;

struct Pair {
  const char* name;
  int foreground;
  int background;
};

constexpr Pair Drawn[] = {
    {"blue text", Blue, LightGrey},
    {"green text", Green, LightGrey},
    {"red text", Red, LightGrey},
    {"dark grey comments and edge", DarkGrey, LightGrey},
    {"white raised edge", White, LightGrey},
    {"text mode", LightGrey, Black},
};

double Ratio(const EgaColours& look, const Pair& pair) {
  return ContrastRatio(look[static_cast<std::size_t>(pair.foreground)],
                       look[static_cast<std::size_t>(pair.background)]);
}

TEST(ContrastColours, EveryColourDrawnReadsAtFourAndAHalfToOne) {
  for (const Pair& pair : Drawn) EXPECT_GE(Ratio(ContrastColours(), pair), 4.5) << pair.name;
}

// The reason for the set: on the PC's own light grey only blue reads well.
TEST(ContrastColours, ThePcColoursFallShortWhereTheSetIsNeeded) {
  for (const Pair& pair : Drawn) {
    const bool faint = pair.background == LightGrey && pair.foreground != Blue;
    EXPECT_EQ(Ratio(PcColours(), pair) < 4.5, faint) << pair.name << ": " << Ratio(PcColours(), pair);
  }
}

TEST(ContrastColours, RatioIsTheAccessibilityMeasure) {
  EXPECT_NEAR(ContrastRatio({0, 0, 0}, {255, 255, 255}), 21.0, 1e-9);
  EXPECT_NEAR(ContrastRatio({119, 119, 119}, {255, 255, 255}), 4.48, 0.01);
  EXPECT_DOUBLE_EQ(ContrastRatio({10, 20, 30}, {10, 20, 30}), 1.0);
}

}  // namespace
}  // namespace cantoplex
