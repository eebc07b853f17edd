#include <gtest/gtest.h>

#include "console/Palette.h"
#include "console/Screen.h"
#include "hosts/terminal/CellLook.h"

namespace cantoplex {
namespace {

const Rgb LightGrey = EgaColour(7);
const Rgb White = EgaColour(63);
const Rgb DarkGrey = EgaColour(56);
const Rgb Red = EgaColour(4);
const Rgb Blue = EgaColour(1);

// The 16-colour screen on a light grey background, as every screen of the
// program starts.
struct GreyScreen {
  GreyScreen() {
    screen.SetMode(9);
    screen.SetColor(1, 7);
  }
  void Write(int row, int column, int foreground, std::string_view text) {
    screen.SetColor(foreground, 7);
    screen.Locate(row, column);
    screen.PrintItem(text, false);
  }
  CellLook Look(int row, int column) const { return LookOfCell(screen, row, column); }
  Screen screen;
};

CellLook Blank(Rgb colour) { return {U' ', colour, colour, false}; }
CellLook HalfBlock(Rgb upper, Rgb lower) { return {UpperHalfBlock, upper, lower, false}; }

TEST(CellLook, BannerEdgesAndRuleShowAsHalfBlocks) {
  GreyScreen s;
  // A raised panel: white edges on the top and left, dark grey ones on the
  // right and bottom, two pixels each, and a rule of a dark band over a
  // white one, two pixel rows each, from y 56.
  s.screen.DrawLine(0, 0, 639, 349, 15, LineShape::FilledBox);
  s.screen.DrawLine(2, 2, 637, 347, 7, LineShape::FilledBox);
  s.screen.DrawLine(638, 0, 639, 349, 8, LineShape::FilledBox);
  s.screen.DrawLine(0, 348, 639, 349, 8, LineShape::FilledBox);
  s.screen.DrawLine(0, 56, 639, 57, 8, LineShape::FilledBox);
  s.screen.DrawLine(0, 58, 639, 59, 15, LineShape::FilledBox);

  const struct {
    int row, column;
    CellLook look;
  } cases[] = {
      {1, 40, HalfBlock(White, LightGrey)},      // top edge
      {10, 1, Blank(White)},                     // left edge: a quarter of each half
      {10, 80, Blank(DarkGrey)},                 // right edge
      {25, 40, HalfBlock(LightGrey, DarkGrey)},  // bottom edge
      {5, 40, HalfBlock(DarkGrey, LightGrey)},   // the rule: its upper band wins the tie
      {12, 40, Blank(LightGrey)},
  };
  for (const auto& c : cases) EXPECT_EQ(s.Look(c.row, c.column), c.look) << c.row << "," << c.column;
}

TEST(CellLook, LinesThinnerThanAQuarterOfAHalfDoNotShow) {
  GreyScreen s;
  s.screen.DrawLine(0, 15, 639, 15, 15, LineShape::Line);       // row 2, one pixel row
  s.screen.DrawLine(0, 42, 639, 43, 15, LineShape::FilledBox);  // row 4, two pixel rows
  s.screen.SetPixel(100, 100, 4);                               // a lone pixel in row 8
  EXPECT_EQ(s.Look(2, 10), Blank(LightGrey));
  EXPECT_EQ(s.Look(4, 10), HalfBlock(White, LightGrey));
  EXPECT_EQ(s.Look(8, 13), Blank(LightGrey));
}

TEST(CellLook, CharacterInItsColoursOnTheBackground) {
  GreyScreen s;
  s.Write(3, 10, 4, "A");
  EXPECT_EQ(s.Look(3, 10), (CellLook{U'A', Red, LightGrey, false}));
  // The background is palette entry 0: recolouring it recolours the cell.
  s.screen.SetColor(4, 1);
  EXPECT_EQ(s.Look(3, 10), (CellLook{U'A', Red, Blue, false}));
}

TEST(CellLook, CodePageCharactersShowAsTheirPictures) {
  GreyScreen s;
  s.screen.Locate(3, 1);
  for (const std::uint8_t c : {1, 3, 0xC4, 0xDB, 0xE1}) s.screen.WriteCharacter(c);
  EXPECT_EQ(s.Look(3, 1).glyph, U'\u263A');
  EXPECT_EQ(s.Look(3, 2).glyph, U'\u2665');
  EXPECT_EQ(s.Look(3, 3).glyph, U'\u2500');
  EXPECT_EQ(s.Look(3, 4), (CellLook{U'\u2588', Blue, Blue, false}));  // all ink
  EXPECT_EQ(s.Look(3, 5).glyph, U'\u00DF');
}

TEST(CellLook, LineEditorCursorsShowInverted) {
  GreyScreen s;
  s.Write(3, 10, 4, "AB");
  s.screen.SetColor(4, 7);
  // The overwrite cursor inverts the whole cell, the insert cursor its
  // lower half.
  s.screen.InvertCell(3, 10, false);
  s.screen.InvertCell(3, 11, true);
  EXPECT_EQ(s.Look(3, 10), (CellLook{U'A', LightGrey, Red, false}));
  EXPECT_EQ(s.Look(3, 11), (CellLook{U'B', Red, LightGrey, true}));
  // On a cell with nothing in it, the cursors are plain blocks.
  s.screen.InvertCell(3, 12, false);
  s.screen.InvertCell(3, 13, true);
  EXPECT_EQ(s.Look(3, 12), Blank(Red));
  EXPECT_EQ(s.Look(3, 13), HalfBlock(LightGrey, Red));
}

TEST(CellLook, BlankCharacterShowsThePixelsDrawnOverIt) {
  GreyScreen s;
  s.Write(6, 1, 1, "  ");
  s.screen.DrawLine(0, 70, 639, 73, 15, LineShape::FilledBox);  // the upper half of row 6
  EXPECT_EQ(s.Look(6, 1), HalfBlock(White, LightGrey));
}

TEST(CellLook, TextModeIsGreyOnBlack) {
  Screen screen;
  screen.SetMode(0);
  screen.PrintItem("Hi", false);
  EXPECT_EQ(LookOfCell(screen, 1, 1), (CellLook{U'H', LightGrey, EgaColour(0), false}));
  EXPECT_EQ(LookOfCell(screen, 1, 3), Blank(EgaColour(0)));
}

}  // namespace
}  // namespace cantoplex
