/*
 * Checks the exact text the display sends for a grid of cell looks. Paint returns only what
 * differs from the frame the same painter drew before, so most tests paint a plain grey frame
 * first and then compare the output for a few altered cells. That output is made of cursor moves,
 * renditions where they change, the characters, and one reset at the end.
 */
#include <gtest/gtest.h>

#include "hosts/terminal/TerminalDisplay.h"

namespace cantoplex {
namespace {

constexpr Rgb Grey{0xAA, 0xAA, 0xAA};
constexpr Rgb Blue{0, 0, 0xAA};
constexpr Rgb Red{0xAA, 0, 0};
// The rendition is reset before the screen is erased, because many terminals erase with the
// background colour then in force.
constexpr char Clear[] = "\x1b[0m\x1b[H\x1b[2J";
// The leading 0 drops bold or underline left from the rendition before, so each one stands on its
// own.
const std::string BlueOnGrey = "\x1b[0;38;2;0;0;170;48;2;170;170;170m";
const std::string RedOnGrey = "\x1b[0;38;2;170;0;0;48;2;170;170;170m";
constexpr char Reset[] = "\x1b[0m";

// A screenful of grey blanks. Rows and columns count from 1, as on the terminal: At(1, 1) is
// element 0 and At(2, 1) is element 80.
struct Frame {
  Frame() { looks.fill({U' ', Grey, Grey, false}); }
  CellLook& At(int row, int column) { return looks[(row - 1) * Screen::Columns + (column - 1)]; }
  ScreenLooks looks;
};

// Comparing rfind(text, 0) with 0 asks whether the output starts with that text.
TEST(TerminalDisplayTest, FirstFrameIsDrawnWholeOnACleanTerminal) {
  TerminalDisplay painter(ColourDepth::Direct);
  Frame frame;
  frame.At(1, 1) = {U'A', Blue, Grey, false};
  const std::string out = painter.Paint(frame.looks);
  // The blanks after the A need no rendition of their own.
  EXPECT_EQ(out.rfind(std::string(Clear) + "\x1b[1;1H" + BlueOnGrey + "A" + std::string(79, ' ') + "\x1b[2;1H", 0), 0u);
  // Every row is sent, to its last cell, then the rendition is reset.
  EXPECT_TRUE(out.ends_with("\x1b[25;1H" + std::string(80, ' ') + Reset));
}

// An unchanged cell ends a run: c in column 4 needs a cursor move of its own after ab. The y needs
// a move but no rendition, since the blue of the x is still in force.
TEST(TerminalDisplayTest, OnlyChangedCellsAreSentAfterwards) {
  TerminalDisplay painter(ColourDepth::Direct);
  Frame frame;
  painter.Paint(frame.looks);
  EXPECT_EQ(painter.Paint(frame.looks), "");

  frame.At(4, 1) = {U'a', Blue, Grey, false};
  frame.At(4, 2) = {U'b', Blue, Grey, false};
  frame.At(4, 3) = {U' ', Grey, Grey, false};  // unchanged
  frame.At(4, 4) = {U'c', Red, Grey, false};
  frame.At(9, 80) = {U'x', Blue, Grey, false};
  frame.At(10, 1) = {U'y', Blue, Grey, false};
  EXPECT_EQ(painter.Paint(frame.looks), "\x1b[4;1H" + BlueOnGrey + "ab" + "\x1b[4;4H" + RedOnGrey + "c" + "\x1b[9;80H" +
                                            BlueOnGrey + "x" +
                                            // the last column leaves the cursor waiting to wrap
                                            "\x1b[10;1H" + "y" + Reset);
}

// The red blank goes out under the blue rendition, as its foreground cannot be seen. After the
// half block the cursor is placed again, so a terminal that draws it at another width cannot shift
// the b.
TEST(TerminalDisplayTest, BlanksKeepTheForegroundAndPicturesArePlacedAnew) {
  TerminalDisplay painter(ColourDepth::Direct);
  Frame frame;
  painter.Paint(frame.looks);
  frame.At(2, 1) = {U'a', Blue, Grey, false};
  frame.At(2, 2) = {U' ', Red, Grey, false};
  frame.At(2, 3) = {UpperHalfBlock, Blue, Grey, false};
  frame.At(2, 4) = {U'b', Blue, Grey, false};
  EXPECT_EQ(painter.Paint(frame.looks), "\x1b[2;1H" + BlueOnGrey + "a \u2580" + "\x1b[2;4H" + "b" + Reset);
}

TEST(TerminalDisplayTest, UnderlineAndDepthsReachTheRendition) {
  TerminalDisplay painter(ColourDepth::Indexed16);
  Frame frame;
  painter.Paint(frame.looks);
  frame.At(1, 1) = {U'a', Blue, Grey, true};
  EXPECT_EQ(painter.Paint(frame.looks), std::string("\x1b[1;1H\x1b[0;34;47;4ma") + Reset);
}

// The second output must equal the first in full, the clearing at its start included.
TEST(TerminalDisplayTest, InvalidateDrawsEverythingAgain) {
  TerminalDisplay painter(ColourDepth::Indexed256);
  Frame frame;
  const std::string first = painter.Paint(frame.looks);
  painter.Invalidate();
  EXPECT_EQ(painter.Paint(frame.looks), first);
}

// In a larger terminal the grid stands in the middle: each cell moves by
// the place's offset, and a new place draws everything anew.
TEST(TerminalDisplayTest, TheGridIsDrawnAtItsPlace) {
  TerminalDisplay painter(ColourDepth::Direct);
  Frame frame;
  // With the grid's corner at row 3, column 11, each cell moves by 2 rows and 10 columns: row 25
  // is sent as 27, and cell (4, 80) as 6;90.
  painter.PlaceAt(3, 11);
  const std::string first = painter.Paint(frame.looks);
  EXPECT_EQ(first.rfind(std::string(Clear) + "\x1b[3;11H", 0), 0u) << first;
  EXPECT_NE(first.find("\x1b[27;11H"), std::string::npos);
  EXPECT_EQ(first.find("\x1b[1;1H"), std::string::npos);
  frame.At(4, 80) = {U'x', Blue, Grey, false};
  frame.At(5, 1) = {U'y', Blue, Grey, false};
  EXPECT_EQ(painter.Paint(frame.looks), "\x1b[6;90H" + BlueOnGrey + "x" + "\x1b[7;11H" + "y" + Reset);
  // Naming the same place again must not count as a move, or the whole grid would be sent once
  // more.
  painter.PlaceAt(3, 11);
  EXPECT_EQ(painter.Paint(frame.looks), "");
  painter.PlaceAt(1, 1);
  EXPECT_EQ(painter.Paint(frame.looks).rfind(std::string(Clear) + "\x1b[1;1H", 0), 0u);
}

TEST(TerminalDisplayTest, TooSmallNoticeSaysWhatIsNeededAndFits) {
  const std::string notice = TooSmallNotice(60, 20);
  EXPECT_EQ(notice.rfind(Clear, 0), 0u);
  EXPECT_NE(notice.find("80 columns and 25 rows"), std::string::npos);
  EXPECT_NE(notice.find("it has 60 and 20"), std::string::npos);

  // Ten columns and two rows leave room for two lines of ten characters each.
  const std::string tiny = TooSmallNotice(10, 2);
  EXPECT_EQ(tiny, std::string(Clear) + "\x1b[1;1HThe termin" + "\x1b[2;1HIt needs 8");
}

}  // namespace
}  // namespace cantoplex
