/*
 * Checks how a colour of three bytes becomes something a terminal can show. The tests follow the
 * path in order: a depth is chosen from what the terminal reports, a colour is matched to the
 * nearest index at that depth, and a foreground and background pair is written as rendition
 * parameters. The colours are spelled out as numbers here, so the expected indices do not lean on
 * the palette code.
 */
#include <gtest/gtest.h>

#include "hosts/terminal/TerminalColours.h"

namespace cantoplex {
namespace {

constexpr Rgb Black{0, 0, 0};
constexpr Rgb Blue{0, 0, 0xAA};
constexpr Rgb Green{0, 0xAA, 0};
constexpr Rgb Cyan{0, 0xAA, 0xAA};
constexpr Rgb Red{0xAA, 0, 0};
constexpr Rgb Magenta{0xAA, 0, 0xAA};
constexpr Rgb Brown{0xAA, 0x55, 0};
constexpr Rgb LightGrey{0xAA, 0xAA, 0xAA};
constexpr Rgb DarkGrey{0x55, 0x55, 0x55};
constexpr Rgb LightBlue{0x55, 0x55, 0xFF};
constexpr Rgb LightRed{0xFF, 0x55, 0x55};
constexpr Rgb Yellow{0xFF, 0xFF, 0x55};
constexpr Rgb LightCyan{0x55, 0xFF, 0xFF};
constexpr Rgb White{0xFF, 0xFF, 0xFF};

// Any one sign of direct colour is enough, even against a low count: "24bit" wins over 8. An
// unknown word such as "yes" counts for nothing. Counts round down to a depth that fits, so 88
// gives sixteen colours, and -1 falls to eight.
TEST(ColourDepth, FollowsWhatTheTerminalSays) {
  const struct {
    const char* colorTerm;
    int colours;
    bool rgb;
    ColourDepth depth;
  } cases[] = {
      {"truecolor", 256, false, ColourDepth::Direct}, {"24bit", 8, false, ColourDepth::Direct},
      {"", 256, true, ColourDepth::Direct},           {"", 1 << 24, false, ColourDepth::Direct},
      {"", 256, false, ColourDepth::Indexed256},      {"yes", 256, false, ColourDepth::Indexed256},
      {"", 88, false, ColourDepth::Indexed16},        {"", 16, false, ColourDepth::Indexed16},
      {"", 8, false, ColourDepth::Indexed8},          {"", -1, false, ColourDepth::Indexed8},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ChooseColourDepth(c.colorTerm, c.colours, c.rgb), c.depth) << c.colorTerm << " " << c.colours;
  }
}

// A cube index is 16 + 36r + 6g + b with levels from 0 to 5. Brown (170, 85, 0) is nearest to
// levels 3, 1 and 0, hence 16 + 108 + 6 = 130.
TEST(ColourDepth, Indexed256TakesTheNearestOfCubeAndGreyRamp) {
  const struct {
    Rgb colour;
    int index;
  } cases[] = {
      {Black, 16},     {White, 231},    {Blue, 19},       {Red, 124},
      {Brown, 130},    {LightCyan, 87}, {LightGrey, 248},  // the grey ramp's 168 beats the cube's 175
      {DarkGrey, 240},                                     // 88 on the ramp beats 95 in the cube
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NearestIndexed256(c.colour), c.index)
        << int(c.colour.r) << "," << int(c.colour.g) << "," << int(c.colour.b);
  }
}

// ANSI counts red as 1 and blue as 4, the PC the other way round.
TEST(ColourDepth, Ansi16SwapsRedAndBlue) {
  const struct {
    Rgb colour;
    int ansi;
  } cases[] = {
      {Black, 0},      {Red, 1},       {Green, 2},         {Brown, 3},    {Blue, 4},    {Magenta, 5},
      {Cyan, 6},       {LightGrey, 7}, {DarkGrey, 8},      {LightRed, 9}, {Yellow, 11}, {LightBlue, 12},
      {LightCyan, 14}, {White, 15},    {{10, 10, 160}, 4},  // off-palette colours go to the nearest
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NearestAnsi16(c.colour), c.ansi) << int(c.colour.r) << "," << int(c.colour.g) << "," << int(c.colour.b);
  }
}

TEST(ColourDepth, RenditionParametersAtEachDepth) {
  EXPECT_EQ(ColourParameters(Blue, LightGrey, ColourDepth::Direct), "38;2;0;0;170;48;2;170;170;170");
  EXPECT_EQ(ColourParameters(Blue, LightGrey, ColourDepth::Indexed256), "38;5;19;48;5;248");
  EXPECT_EQ(ColourParameters(Blue, LightGrey, ColourDepth::Indexed16), "34;47");
  EXPECT_EQ(ColourParameters(White, DarkGrey, ColourDepth::Indexed16), "97;100");
  // Eight colours: a bright foreground is shown bold, a bright background
  // as its dark half.
  EXPECT_EQ(ColourParameters(White, DarkGrey, ColourDepth::Indexed8), "1;37;40");
  // Red is a dark colour, so no bold parameter goes in front.
  EXPECT_EQ(ColourParameters(Red, LightGrey, ColourDepth::Indexed8), "31;47");
}

}  // namespace
}  // namespace cantoplex
