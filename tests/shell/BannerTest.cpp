/*
 * Draws the banner on a console with an empty key script and then inspects the finished screen.
 * Pixels outside text cells are compared with the attributes that BannerAttribute computes, while
 * text cells are checked separately, by row contents and glyph colours. The last test compares the
 * whole screen after one and after two drawings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/Banner.h"
#include "shell/BannerModel.h"
#include "shell/ShellRig.h"

namespace cantoplex {
namespace {

using testing::BannerAttribute;
using testing::ShellRig;

// Pixels count from 0 but text rows and columns from 1, so pixel 0,0 belongs to the cell at row 1,
// column 1.
bool InsideWrittenCell(const Screen& screen, int x, int y) {
  return screen.CellHoldsCharacter(y / Screen::CellHeight + 1, x / Screen::CellWidth + 1);
}

// The glyph colours of a written text cell: every pixel is the cell's
// foreground or the background attribute 0.
void ExpectCellColours(const Screen& screen, int row, int column, int foreground) {
  // A cell of background alone would pass the pixel check below, so at least one foreground pixel
  // must turn up as well.
  bool sawGlyph = false;
  for (int y = (row - 1) * Screen::CellHeight; y < row * Screen::CellHeight; ++y) {
    for (int x = (column - 1) * Screen::CellWidth; x < column * Screen::CellWidth; ++x) {
      const int attribute = screen.Attribute(x, y);
      ASSERT_TRUE(attribute == 0 || attribute == foreground) << row << "," << column << " at " << x << "," << y;
      sawGlyph = sawGlyph || attribute == foreground;
    }
  }
  EXPECT_TRUE(sawGlyph) << "no glyph in " << row << "," << column;
}

TEST(Banner, DrawsThePanelAndTheRulePixelForPixel) {
  ShellRig rig("");
  rig.Run([&] {
    rig.console.SetScreenMode(9);
    ShowBanner(rig.console);
  });
  const Screen& screen = rig.console.GetScreen();
  int mismatches = 0;
  for (int y = 0; y < Screen::Height; ++y) {
    for (int x = 0; x < Screen::Width; ++x) {
      if (InsideWrittenCell(screen, x, y)) continue;
      // The count comes after the && and so rises at each wrong pixel, but only the first five are
      // reported one by one; the total is checked after the loops.
      if (screen.Attribute(x, y) != BannerAttribute(x, y) && ++mismatches <= 5) {
        ADD_FAILURE() << "pixel " << x << "," << y << " is " << int(screen.Attribute(x, y)) << ", not "
                      << BannerAttribute(x, y);
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
  // The tips that make the rule look engraved.
  EXPECT_EQ(screen.Attribute(0, 56), 15);
  EXPECT_EQ(screen.Attribute(1, 56), 8);
  EXPECT_EQ(screen.Attribute(639, 59), 8);
  EXPECT_EQ(screen.Attribute(638, 59), 15);
}

TEST(Banner, WritesTitleAndMakerAndLeavesBlueOnGrey) {
  ShellRig rig("");
  rig.Run([&] {
    rig.console.SetScreenMode(9);
    ShowBanner(rig.console);
    rig.console.PrintText("next", false);
  });
  const Screen& screen = rig.console.GetScreen();
  const std::string title = " Cantoplex V0.01 - Music File Creator         (C) Copyright 1991 Brasswig Inc.";
  EXPECT_EQ(rig.Row(2), title);
  EXPECT_EQ(title.size(), 78u);
  // Text written next, without a colour of its own, follows the maker's
  // name at row 3, column 13 in blue.
  EXPECT_EQ(rig.Row(3), " By:Brasswignext");
  // The text starts at column 2: three blue characters, the maker's eight in red at columns 5 to
  // 12, then the four of "next", blue again.
  for (int column = 2; column <= 4; ++column) ExpectCellColours(screen, 3, column, 1);
  for (int column = 5; column <= 12; ++column) ExpectCellColours(screen, 3, column, 4);
  for (int column = 13; column <= 16; ++column) ExpectCellColours(screen, 3, column, 1);
  ExpectCellColours(screen, 2, 2, 1);
  ExpectCellColours(screen, 2, 78, 1);
  // Glyph cells keep background attribute 0; the grey behind them comes from palette entry 0
  // showing colour 7.
  EXPECT_EQ(screen.PaletteEntry(0), 7);
  for (int row : {1, 4, 5}) EXPECT_EQ(rig.Row(row), "") << row;
}

TEST(Banner, DrawnTwiceLooksAsDrawnOnce) {
  auto draw = [](int times) {
    ShellRig rig("");
    rig.Run([&] {
      rig.console.SetScreenMode(9);
      rig.console.PrintText("gone after the clear", true);
      for (int i = 0; i < times; ++i) ShowBanner(rig.console);
    });
    const Screen& screen = rig.console.GetScreen();
    // The pixels are copied out because the rig, and its screen with it, is gone when the lambda
    // returns.
    std::vector<std::uint8_t> pixels(screen.Attributes(), screen.Attributes() + Screen::Width * Screen::Height);
    return std::make_pair(pixels, screen.TextDump());
  };
  const auto once = draw(1);
  const auto twice = draw(2);
  EXPECT_TRUE(once.first == twice.first);
  EXPECT_EQ(once.second, twice.second);
}

}  // namespace
}  // namespace cantoplex
