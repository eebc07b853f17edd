/*
 * Checks the status line at row 23 and the function key handlers that change the octave and
 * duration and redraw it. Each test sets the program state, draws or calls a handler inside the
 * rig's Run, and afterwards reads the screen row and the state. The duration is held as a scaled
 * float, so tests set and read it in hundredths through the conversion functions.
 */
#include <gtest/gtest.h>

#include <string>

#include "shell/ShellRig.h"
#include "shell/StatusLine.h"

namespace cantoplex {
namespace {

using testing::ShellRig;

// The duration has to go through its setter because the state holds a scaled value: 20 hundredths
// are stored as 3640.
void SetState(ProgramState& state, int octave, int hundredths, int note) {
  state.octave = octave;
  SetDurationHundredths(state, hundredths);
  state.currentNote = note;
}

TEST(StatusLine, WritesItsPiecesFromColumnTwo) {
  ShellRig rig("");
  rig.Run([&] {
    rig.StartScreen();
    ShowStatusLine(rig.console, rig.program.state);
  });
  EXPECT_EQ(rig.Row(23), " Octave: 4     Duration: 20 /100 sec   Curent Note: 1");
}

// The row is not cleared first: the tail of a longer line stays.
TEST(StatusLine, AShorterLineLeavesTheOldDigitsBehindIt) {
  ShellRig rig("");
  rig.Run([&] {
    rig.StartScreen();
    SetState(rig.program.state, 4, 20, 157);
    ShowStatusLine(rig.console, rig.program.state);
    SetState(rig.program.state, 0, 0, 2);
    ShowStatusLine(rig.console, rig.program.state);
  });
  // The 157 stood at columns 53 to 55. The shorter duration moves the new note number to column
  // 52, and the blank written after it covers the 1, which leaves 57 at columns 54 and 55.
  EXPECT_EQ(rig.Row(23), " Octave: 0     Duration: 0 /100 sec   Curent Note: 2 57");
}

TEST(StatusLine, PutsTheCursorBackAndLeavesBlueOnGrey) {
  ShellRig rig("");
  int row = 0;
  int column = 0;
  rig.Run([&] {
    rig.StartScreen();
    // Red and a position off the status row differ from what drawing leaves behind, so the checks
    // can tell that the cursor is restored while the colour stays blue.
    rig.console.SetColor(4, 7);
    rig.console.Locate(12, 30);
    DurationUp(rig.console, rig.program.state);
    // The position is read before the next print, which moves the cursor on.
    row = rig.console.CursorRow();
    column = rig.console.CursorColumn();
    rig.console.PrintText("x", false);
  });
  EXPECT_EQ(row, 12);
  EXPECT_EQ(column, 30);
  EXPECT_EQ(rig.Row(12), std::string(29, ' ') + "x");
  EXPECT_EQ(rig.console.GetScreen().Foreground(), 1);
  EXPECT_EQ(rig.console.GetScreen().PaletteEntry(0), 7);
}

// Octave 0 and duration 0 lie below the handlers' lower limit of 1, yet drawing does not correct
// them, and 100000 appears with all its digits.
TEST(StatusLine, NumbersBeyondTheKeyLimitsAreShownAsStored) {
  ShellRig rig("");
  rig.Run([&] {
    rig.StartScreen();
    SetState(rig.program.state, 0, 0, 100000);
    ShowStatusLine(rig.console, rig.program.state);
  });
  EXPECT_EQ(rig.Row(23), " Octave: 0     Duration: 0 /100 sec   Curent Note: 100000");
}

// Each handler tests its limit after the step and redraws even at the limit.
TEST(FunctionKeyHandlers, HoldOctaveAndDurationWithinTheirRanges) {
  using Handler = void (*)(Console&, ProgramState&);
  // A start at 0 is below both ranges: a step up reaches 1 by itself, and a step down to -1 is
  // brought up to 1. The value a handler does not own stays as set, even at 0.
  const struct {
    const char* name;
    Handler handler;
    int octave;
    int hundredths;
    int expectedOctave;
    int expectedHundredths;
  } cases[] = {
      {"F2 from 4", OctaveUp, 4, 20, 5, 20},       {"F2 from 7", OctaveUp, 7, 20, 7, 20},
      {"F1 from 1", OctaveDown, 1, 20, 1, 20},     {"F1 from 0", OctaveDown, 0, 0, 1, 0},
      {"F2 from 0", OctaveUp, 0, 0, 1, 0},         {"F4 from 99", DurationUp, 4, 99, 4, 100},
      {"F4 from 100", DurationUp, 4, 100, 4, 100}, {"F3 from 2", DurationDown, 4, 2, 4, 1},
      {"F3 from 1", DurationDown, 4, 1, 4, 1},     {"F3 from 0", DurationDown, 0, 0, 0, 1},
      {"F4 from 0", DurationUp, 0, 0, 0, 1},       {"F3 from 95", DurationDown, 4, 95, 4, 94},
  };
  for (const auto& c : cases) {
    // A fresh screen for each case keeps digits of an earlier, longer line out of the row, and
    // only the handler can have drawn what is there.
    ShellRig rig("");
    rig.Run([&] {
      rig.StartScreen();
      SetState(rig.program.state, c.octave, c.hundredths, 1);
      c.handler(rig.console, rig.program.state);
    });
    EXPECT_EQ(rig.program.state.octave, c.expectedOctave) << c.name;
    EXPECT_EQ(DurationHundredths(rig.program.state), c.expectedHundredths) << c.name;
    const std::string shown = " Octave: " + std::to_string(c.expectedOctave) +
                              "     Duration: " + std::to_string(c.expectedHundredths) + " /100 sec   Curent Note: 1";
    EXPECT_EQ(rig.Row(23), shown) << c.name;
  }
}

TEST(FunctionKeyHandlers, DownAndUpAgainRestoreTheDurationExactly) {
  ShellRig rig("");
  float before = 0;
  rig.Run([&] {
    rig.StartScreen();
    SetDurationHundredths(rig.program.state, 95);
    before = rig.program.state.durationMilliticks;
    DurationDown(rig.console, rig.program.state);
    DurationUp(rig.console, rig.program.state);
    for (int i = 0; i < 5; ++i) ShowStatusLine(rig.console, rig.program.state);
  });
  // Compared as exact floats: 95 is stored as 17290.001953125, and neither the step to 94 and back
  // nor the five redraws may shift it, even by an amount that would still read as 95.
  EXPECT_EQ(rig.program.state.durationMilliticks, before);
  EXPECT_EQ(DurationHundredths(rig.program.state), 95);
}

// The blank belongs to the text itself, so 100 gives four characters.
TEST(DurationText, IsTheNumberWithItsLeadingBlank) {
  const struct {
    int hundredths;
    const char* text;
  } cases[] = {{5, " 5"}, {20, " 20"}, {100, " 100"}, {0, " 0"}};
  for (const auto& c : cases) {
    ShellRig rig("");
    std::string text;
    rig.Run([&] {
      SetDurationHundredths(rig.program.state, c.hundredths);
      text = DurationText(rig.console, rig.program.state);
    });
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(DurationHundredths(rig.program.state), c.hundredths) << "unchanged";
  }
}

}  // namespace
}  // namespace cantoplex
