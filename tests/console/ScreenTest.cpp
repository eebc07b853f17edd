/*
 * Tests a screen that holds text and pixels together, with each test starting in mode 9. The tests
 * place the cursor, print or draw, then read back rows, characters, pixel attributes or a rendered
 * frame. Text rows and columns count from 1 and pixels from 0. A text cell is 8 pixels wide and 14
 * high, so printing and scrolling change the pixels as well.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "console/Errors.h"
#include "console/Screen.h"
#include "support/ErrorOf.h"
#include "support/ScreenRows.h"

namespace cantoplex {
namespace {

struct GraphicsScreen : ::testing::Test {
  GraphicsScreen() { screen.SetMode(9); }
  // Trailing blanks are cut, so a blank row compares equal to an empty string.
  std::string Row(int row) const { return testing::Row(screen, row); }
  Screen screen;
};

TEST_F(GraphicsScreen, ItemThatDoesNotFitBreaksTheLineFirst) {
  const std::string seventy(70, 'x');
  // From column 12, 70 characters would end at column 81, so the item moves to row 4 whole. From
  // column 11 they end at 80 and stay.
  screen.Locate(3, 12);
  screen.PrintItem(seventy, false);
  EXPECT_EQ(Row(3), "");
  EXPECT_EQ(Row(4), seventy);

  screen.Locate(10, 11);
  screen.PrintItem(seventy, false);
  EXPECT_EQ(Row(10), std::string(10, ' ') + seventy);
  EXPECT_EQ(screen.CursorColumn(), 1);  // column 81: the next character breaks the line
  EXPECT_EQ(screen.CursorRow(), 11);

  screen.Locate(12, 79);
  screen.PrintItem(" 20 ", false);
  EXPECT_EQ(Row(13), " 20");
}

TEST_F(GraphicsScreen, EmptyItemNeverBreaks) {
  screen.Locate(5, 80);
  screen.PrintItem("", false);
  EXPECT_EQ(screen.CursorRow(), 5);
  EXPECT_EQ(screen.CursorColumn(), 80);
}

TEST_F(GraphicsScreen, LongItemBreaksOnceThenWraps) {
  screen.Locate(2, 5);
  screen.PrintItem(std::string(100, 'a'), false);
  EXPECT_EQ(Row(2), "");
  EXPECT_EQ(Row(3), std::string(80, 'a'));
  EXPECT_EQ(Row(4), std::string(20, 'a'));
}

TEST_F(GraphicsScreen, ColumnEightyOneReportsTheNextRow) {
  screen.Locate(24, 71);
  screen.PrintItem("0123456789", false);
  // The break after column 80 is put off until the next character, and RawColumn shows that state
  // as 81. The reported row stays 24, the last row that scrolls.
  EXPECT_EQ(screen.RawColumn(), 81);
  EXPECT_EQ(screen.CursorRow(), 24);
  EXPECT_EQ(screen.CursorColumn(), 1);
  screen.PrintItem("z", false);  // scrolls: the row written moves up
  EXPECT_EQ(Row(23).substr(70), "0123456789");
  EXPECT_EQ(Row(24), "z");
}

TEST_F(GraphicsScreen, LineBreakOnRowTwentyFourScrollsPixelsAndTextButNotRowTwentyFive) {
  screen.Locate(1, 1);
  screen.PrintItem("top", false);
  screen.Locate(25, 1);
  screen.PrintItem("bottom", false);
  screen.DrawLine(0, 14, 639, 14, 4, LineShape::Line);  // top pixel row of text row 2
  screen.Locate(24, 1);
  screen.PrintItem("last", true);
  // Only rows 1 to 24 scroll: "top" leaves the screen, pixel row 14 becomes pixel row 0, and row
  // 25 keeps its text.
  EXPECT_EQ(screen.RawRow(), 24);
  EXPECT_EQ(Row(23), "last");
  EXPECT_EQ(Row(24), "");
  EXPECT_EQ(Row(25), "bottom");
  EXPECT_EQ(Row(1), "");
  EXPECT_EQ(screen.Attribute(100, 0), 4);  // the line moved up one text row
  EXPECT_EQ(screen.Attribute(100, 14), 0);
}

TEST_F(GraphicsScreen, LineBreakOnRowTwentyFiveScrollsAndLandsOnRowTwentyFour) {
  screen.Locate(2, 1);
  screen.PrintItem("second", false);
  screen.Locate(25, 1);
  screen.PrintItem("foot", true);
  // The cursor does not stay on row 25: rows 1 to 24 scroll, which moves "second" from row 2 to
  // row 1, and the cursor goes to row 24.
  EXPECT_EQ(screen.RawRow(), 24);
  EXPECT_EQ(screen.RawColumn(), 1);
  EXPECT_EQ(Row(1), "second");
  EXPECT_EQ(Row(25), "foot");
}

TEST_F(GraphicsScreen, LocateAndColourRangesRaiseFive) {
  EXPECT_EQ(ErrorOf([&] { screen.Locate(25, 1); }), 0);
  EXPECT_EQ(ErrorOf([&] { screen.Locate(26, 1); }), 5);
  EXPECT_EQ(ErrorOf([&] { screen.Locate(1, 81); }), 5);
  EXPECT_EQ(ErrorOf([&] { screen.Locate(0, 1); }), 5);
  EXPECT_EQ(screen.RawRow(), 25);  // a refused Locate leaves the cursor
  EXPECT_EQ(ErrorOf([&] { screen.SetColor(16, 7); }), 5);
  EXPECT_EQ(ErrorOf([&] { screen.SetColor(1, 64); }), 5);
  EXPECT_EQ(ErrorOf([&] { screen.SetColor(15, 63); }), 0);
}

TEST_F(GraphicsScreen, BackgroundColourRecoloursEverythingDrawnInAttributeZero) {
  screen.PrintItem("A", false);
  // The colour of attribute 0 is applied when the frame is rendered, so pixels drawn before this
  // call change too.
  screen.SetColor(1, 7);
  std::vector<std::uint8_t> buffer(Screen::Width * Screen::Height * 3);
  std::uint8_t* rgb = buffer.data();
  screen.RenderRgb(rgb);
  EXPECT_EQ(rgb[(100 * Screen::Width + 300) * 3], 0xAA);  // untouched pixel: light grey
  EXPECT_EQ(rgb[0], 0xAA);                                // background pixel of the text cell
  screen.DrawLine(10, 100, 10, 100, 7, LineShape::Line);
  screen.RenderRgb(rgb);
  EXPECT_EQ(rgb[(100 * Screen::Width + 10) * 3 + 1], 0xAA);
}

TEST_F(GraphicsScreen, RgbaFrameIsTheRgbFrameInTheSameColoursWithAnOpaqueAlpha) {
  // A colour set of its own, every colour number a different colour.
  EgaColours look;
  // Number n becomes (n, 2n, 3n); the largest component is 3 * 63 = 189, which still fits a byte.
  for (int number = 0; number < 64; ++number) {
    look[number] = {static_cast<std::uint8_t>(number), static_cast<std::uint8_t>(2 * number),
                    static_cast<std::uint8_t>(3 * number)};
  }
  screen.SetColor(4, 1);
  screen.PrintItem("A", false);
  screen.DrawLine(0, 200, 639, 349, 14, LineShape::Line);
  constexpr std::size_t Pixels = Screen::Width * Screen::Height;
  std::vector<std::uint8_t> rgb(Pixels * 3);
  std::vector<std::uint8_t> rgba(Pixels * 4);
  screen.RenderRgb(rgb.data(), look);
  screen.RenderRgba(rgba.data(), look);
  std::vector<std::uint8_t> expected;
  for (std::size_t pixel = 0; pixel < Pixels; ++pixel) {
    expected.insert(expected.end(), rgb.begin() + 3 * pixel, rgb.begin() + 3 * pixel + 3);
    expected.push_back(0xFF);
  }
  EXPECT_EQ(rgba, expected);
  // The last pixel of the frame, where the diagonal ends, so an index error at the far end shows
  // as well. Its blue byte is three times the colour number that the palette gives attribute 14.
  const std::size_t linePixel = 349 * Screen::Width + 639;
  EXPECT_EQ(rgba[linePixel * 4 + 2], 3 * DefaultPalette[14]);  // in the set given, through the palette
}

TEST_F(GraphicsScreen, TextCellOverwritesLinesInsideIt) {
  screen.DrawLine(0, 3, 639, 3, 4, LineShape::Line);
  // The cell at column 2 covers x 8 to 15. Printing a blank there writes attribute 0 over the
  // line, while x 7 and 16 belong to the neighbouring cells.
  screen.Locate(1, 2);
  screen.PrintItem(" ", false);
  EXPECT_EQ(screen.Attribute(7, 3), 4);
  EXPECT_EQ(screen.Attribute(8, 3), 0);
  EXPECT_EQ(screen.Attribute(15, 3), 0);
  EXPECT_EQ(screen.Attribute(16, 3), 4);
}

TEST_F(GraphicsScreen, CoordinatesRoundHalfToEvenAndClip) {
  // Rounding halves upwards would put this pixel at (3, 1) instead. Points off the bitmap are
  // dropped without an error.
  screen.SetPixel(2.5, 0.5, 3);  // rounds to (2, 0)
  screen.SetPixel(3.5, 1.5, 5);  // rounds to (4, 2)
  EXPECT_EQ(screen.Attribute(2, 0), 3);
  EXPECT_EQ(screen.Attribute(4, 2), 5);
  EXPECT_EQ(ErrorOf([&] { screen.SetPixel(-1, 5, 2); }), 0);
  EXPECT_EQ(ErrorOf([&] { screen.SetPixel(640, 349, 2); }), 0);
  screen.DrawLine(-1000, 200, 5000, 210, 6, LineShape::FilledBox);
  EXPECT_EQ(screen.Attribute(0, 200), 6);
  EXPECT_EQ(screen.Attribute(639, 210), 6);
  EXPECT_EQ(screen.Attribute(639, 211), 0);
  // Both ends lie outside, so clipping must keep the slope for the line to pass through (300,
  // 300). The 1e30 ends further on are far beyond the range of an int and must still raise
  // nothing.
  screen.DrawLine(-100, -100, 700, 700, 9, LineShape::Line);  // a diagonal through the bitmap
  EXPECT_EQ(screen.Attribute(300, 300), 9);
  EXPECT_EQ(ErrorOf([&] { screen.DrawLine(0, 0, 1e30, 1e30, 9, LineShape::Line); }), 0);
}

TEST_F(GraphicsScreen, ControlCharactersActInsteadOfDrawing) {
  screen.Locate(3, 3);
  screen.PrintChars("a\tb");  // tab: to column 9
  EXPECT_EQ(Row(3), "  a     b");
  screen.Locate(4, 80);
  // The literal is split because a hex escape takes in every hex digit that follows, and c is one
  // of them.
  screen.PrintChars(
      "\x1C"
      "c");  // right from column 80 goes to the next row
  EXPECT_EQ(Row(5), "c");
  screen.Locate(6, 1);
  screen.PrintChars(
      "\x1D"
      "d");  // left from column 1 goes to the end of the row above
  EXPECT_EQ(screen.CharacterAt(5, 80), 'd');
  screen.Locate(1, 5);
  screen.PrintChars(
      "\x1E"
      "e");  // up stops at row 1
  EXPECT_EQ(screen.CharacterAt(1, 5), 'e');
  screen.Locate(24, 5);
  screen.PrintChars(
      "\x1F"
      "f");  // down stops at row 24
  EXPECT_EQ(screen.CharacterAt(24, 5), 'f');
  screen.PrintChars(
      "\x0B"
      "g");  // home
  EXPECT_EQ(screen.CharacterAt(1, 1), 'g');
  screen.PrintChars("\x08\x7F");  // drawn as glyphs
  EXPECT_EQ(screen.CharacterAt(1, 2), 8);
  EXPECT_EQ(screen.CharacterAt(1, 3), 127);
  // The carriage return breaks the line: x lands at column 4 of row 1 and y at the start of row 2.
  screen.PrintChars("x\ry");
  EXPECT_EQ(Row(2), "y");
  screen.PrintChars("\x0C");
  EXPECT_EQ(Row(1), "");
  EXPECT_EQ(screen.RawRow(), 1);
}

TEST_F(GraphicsScreen, PrintGlyphsDrawsEveryControlCodeAsItsGlyph) {
  bool beeped = false;
  screen.onBeep = [&] { beeped = true; };
  const std::string codes = "\a\t\n\r\v\f\x1C\x1D\x1E\x1F";
  // Ten codes from column 70 fill columns 70 to 79, which leaves the cursor on column 80 with one
  // free place for the next item.
  screen.Locate(3, 70);
  screen.PrintGlyphs(codes, false);
  for (std::size_t i = 0; i < codes.size(); ++i) {
    EXPECT_EQ(screen.CharacterAt(3, 70 + static_cast<int>(i)), static_cast<unsigned char>(codes[i])) << i;
  }
  EXPECT_FALSE(beeped);
  EXPECT_EQ(screen.CursorColumn(), 80);
  screen.PrintGlyphs("ab", true);  // two characters do not fit on one column: the next row
  EXPECT_EQ(Row(4), "ab");
  EXPECT_EQ(screen.CursorRow(), 5);
}

TEST_F(GraphicsScreen, ModeChangeClearsOnlyWhenTheModeDiffers) {
  screen.PrintItem("keep", false);
  screen.SetMode(9);
  EXPECT_EQ(Row(1), "keep");
  // A change to mode 0 clears the text, and there SetColor(1, 7) and SetPixel raise 5.
  screen.SetMode(0);
  EXPECT_EQ(Row(1), "");
  EXPECT_EQ(ErrorOf([&] { screen.SetColor(1, 7); }), 5);
  EXPECT_EQ(ErrorOf([&] { screen.SetPixel(1, 1, 1); }), 5);
  EXPECT_EQ(ErrorOf([&] { screen.SetMode(2); }), 5);
}

TEST_F(GraphicsScreen, TextDumpIsUtf8WithTrailingBlanksCut) {
  screen.Locate(2, 2);
  screen.PrintItem(
      "a\xB3"
      "b  ",
      false);
  // Row 1 is empty, so the dump starts with a line end. Byte B3 comes out as U+2502, the leading
  // blank stays and the two at the end go.
  const std::string dump = screen.TextDump();
  EXPECT_EQ(dump.substr(0, 1), "\n");
  EXPECT_EQ(dump.substr(1, dump.find('\n', 1) - 1), " a\u2502b");
}

}  // namespace
}  // namespace cantoplex
