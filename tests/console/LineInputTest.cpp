/*
 * Checks the line editor behind PromptInput. A script types text and presses editing keys, and the
 * tests compare the returned answer, the screen rows, the pixels of the cursor, the logged tones
 * or the exit status. Where a script has no Enter, the prompt never returns, and the screen is
 * examined as the run left it.
 */
#include <gtest/gtest.h>

#include "console/PcKeys.h"
#include "support/ConsoleRig.h"

namespace cantoplex {
namespace {

using testing::ConsoleRig;
using testing::ReadWholeFile;
using testing::TempFolder;

// If the script ends during a prompt, that answer is never added, so callers check the size before
// they use an element.
std::vector<std::string> Answers(std::string_view script, int prompts) {
  ConsoleRig rig(script);
  std::vector<std::string> answers;
  rig.Run([&](Console& console) {
    console.SetScreenMode(9);
    for (int i = 0; i < prompts; ++i) answers.push_back(console.PromptInput("Q"));
  });
  return answers;
}

TEST(LineInput, EditingKeysGiveTheRightAnswer) {
  const struct {
    // For "abcdef", two Lefts put the cursor on the e, and Ctrl+End erases from there, leaving
    // "abcd". In "one two three", two Ctrl+Lefts reach "two" and Ctrl+E erases the rest; the blank
    // left after "one" is not part of the answer. With "ab", Ctrl+K goes to the start, X
    // overwrites the a, and Ctrl+N goes to the end for the Y.
    const char* script;
    const char* answer;
  } cases[] = {
      // Home, then Ctrl+Right to the second word, Backspace removes the blank
      // before it; Ins then inserts instead of overwriting.
      {"type hello world\nkey Home Ctrl+Right Backspace Ins\ntype _\nkey Enter", "hello_world"},
      {"type junk\nkey Esc\ntype ok\nkey Enter", "ok"},
      {"type abc\nkey Home\ntype X\nkey Enter", "Xbc"},                         // overwrite mode
      {"type abc\nkey Home Ins\ntype X\nkey Left\ntype Y\nkey Enter", "Yabc"},  // moving ends insert mode
      {"type abcdef\nkey Left Left Ctrl+End\nkey Enter", "abcd"},
      {"type abcdef\nkey Home Del Del\nkey Enter", "cdef"},
      {"type one two three\nkey Ctrl+Left Ctrl+Left Ctrl+E\nkey Enter", "one"},
      {"type ab\nkey Ctrl+K\ntype X\nkey Ctrl+N\ntype Y\nkey Enter", "XbY"},
      {"type ab\nkey Ctrl+R Home\ntype X\nkey Enter", "Xb"},  // Home ends the insert mode Ctrl+R began
      {"type ab\nkey Ctrl+B Ctrl+R\ntype X\nkey Enter", "Xab"},
      {"type abc\nkey Ctrl+H Ctrl+U\ntype z\nkey Ctrl+M", "z"},
      {"type a\nkey Up Down F5 Ctrl+J Alt+X Ctrl+G\ntype b\nkey Enter", "ab"},
      {"type a\nkey Ctrl+A Ctrl+Z\nkey Enter", "a\x01\x1A"},
      {"type x\nkey End End Right\ntype y\nkey Enter", "xy"},
  };
  for (const auto& c : cases) {
    const auto answers = Answers(c.script, 1);
    ASSERT_EQ(answers.size(), 1u) << c.script;
    EXPECT_EQ(answers[0], c.answer) << c.script;
  }
}

TEST(LineInput, TabInsertsBlanksToTheNextTabStopOfTheScreen) {
  // "Q? " ends in column 3; the line starts in column 4.
  const auto answers = Answers("type a\nkey Tab\ntype b\nkey Enter", 1);
  ASSERT_EQ(answers.size(), 1u);
  // The tab is pressed in column 5 and fills columns 5 to 8, four blanks. Counted from the start
  // of the answer instead of the screen's edge, it would have been seven.
  EXPECT_EQ(answers[0], "a    b");  // a in column 4, b in column 9
}

TEST(LineInput, RefusedLineIsAskedAgainBelowRedoFromStart) {
  // The comma is what gets the first line refused.
  ConsoleRig rig("type a,b\nkey Enter\ntype ok\nkey Enter");
  std::string answer;
  rig.Run([&](Console& console) {
    console.SetScreenMode(9);
    // Starting in column 2 shows that the second prompt begins at the left edge and not where the
    // first one did.
    console.Locate(11, 2);
    answer = console.PromptInput("Choice");
  });
  EXPECT_EQ(answer, "ok");
  EXPECT_EQ(rig.Row(11), " Choice? a,b");
  EXPECT_EQ(rig.Row(12), "");
  EXPECT_EQ(rig.Row(13), "Redo from start");
  EXPECT_EQ(rig.Row(14), "Choice? ok");
  EXPECT_EQ(rig.console.GetScreen().RawRow(), 15);
}

TEST(LineInput, LineHoldsAtMostTwoHundredFiftyFiveCharactersAndBeepsBeyond) {
  TempFolder folder;
  const std::string tones = folder.File("tones.log");
  ScriptOptions options;
  options.tonesPath = tones;
  // One character more than fits: the 256th is dropped, and the single entry in the tone log is
  // its beep.
  ConsoleRig rig("type " + std::string(256, 'k') + "\nkey Enter", options);
  std::string answer;
  rig.Run([&](Console& console) {
    console.SetScreenMode(9);
    answer = console.PromptInput("");
  });
  EXPECT_EQ(answer, std::string(255, 'k'));
  EXPECT_EQ(ReadWholeFile(tones), "0.000000 800 146\n");
}

TEST(LineInput, OverwriteShowsAFullBlockCursorAndInsertAHalfOne) {
  ConsoleRig rig("type ab\nscreen /dev/null\n");
  rig.Run([&](Console& console) {
    console.SetScreenMode(9);
    console.SetColor(1, 7);
    console.PromptInput("");
  });
  // The run ended while the line waited: the cursor cell after "ab" at
  // column 5 is inverted in the foreground colour, all fourteen pixel rows.
  const Screen& screen = rig.console.GetScreen();
  // The prompt "? " and "ab" fill columns 1 to 4. Column 5 covers pixels 32 to 39, so x = 35 lies
  // inside the cursor cell; pixel rows 0 and 13 are its top and bottom.
  EXPECT_EQ(screen.Attribute(4 * 8 + 3, 0), 1);
  EXPECT_EQ(screen.Attribute(4 * 8 + 3, 13), 1);

  ConsoleRig insert("type ab\nkey Ins\n");
  insert.Run([&](Console& console) {
    console.SetScreenMode(9);
    console.SetColor(1, 7);
    console.PromptInput("");
  });
  const Screen& half = insert.console.GetScreen();
  // In insert mode pixel row 3 keeps the background and row 10 is inverted, so only the lower part
  // of the cell is filled.
  EXPECT_EQ(half.Attribute(4 * 8 + 3, 3), 0);
  EXPECT_EQ(half.Attribute(4 * 8 + 3, 10), 1);
}

TEST(LineInput, LongLineWrapsAndEnterLandsBelowIt) {
  ConsoleRig rig("type " + std::string(90, 'w') + "\nkey Enter");
  rig.Run([&](Console& console) {
    console.SetScreenMode(9);
    // Row 24 is the last row of the window, so both the wrap and Enter have to scroll.
    console.Locate(24, 1);
    console.PromptInput("P");
  });
  // The line wrapped onto a new last row, scrolling the window once; Enter
  // scrolled it once more.
  EXPECT_EQ(rig.Row(22), "P? " + std::string(77, 'w'));
  // "P? " leaves 77 of the 80 columns for the text, and 90 - 77 = 13 characters go to the next
  // row.
  EXPECT_EQ(rig.Row(23), std::string(13, 'w'));
  EXPECT_EQ(rig.Row(24), "");
  EXPECT_EQ(rig.console.GetScreen().RawRow(), 24);
}

TEST(LineInput, CtrlCStopsTheProgramAfterTheTypedText) {
  // Ctrl+C waits its turn behind the typed text, so "tune" is on the screen before the break. The
  // space answers the closing key prompt.
  ConsoleRig rig("type tune\nkey Ctrl+C\nkey Space");
  const int status = rig.Run([&](Console& console) {
    console.SetScreenMode(9);
    console.Locate(6, 2);
    console.PromptInput("File name to write to");
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(rig.Row(6), " File name to write to? tune*Break*");
  EXPECT_EQ(rig.Row(7), "Hit any key to return to system");
}

TEST(LineInput, CtrlBreakDropsKeysTypedAheadOfIt) {
  // With no wait in between, "ab" is still unread when Ctrl+Break arrives, and is thrown away.
  ConsoleRig rig("type ab\nkey Ctrl+Break");
  rig.Run([&](Console& console) {
    console.SetScreenMode(9);
    console.PromptInput("");
  });
  EXPECT_EQ(rig.Row(1), "? *Break*");
}

TEST(LineInput, CtrlBreakStopsTheProgramToo) {
  // The short wait lets the line take "ab" before the break, so the text stays visible.
  ConsoleRig rig("type ab\nwait 0.1\nkey Ctrl+Break");
  const int status = rig.Run([&](Console& console) {
    console.SetScreenMode(9);
    console.PromptInput("");
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(rig.Row(1), "? ab*Break*");
  EXPECT_EQ(rig.Row(2), "Hit any key to return to system");
}

}  // namespace
}  // namespace cantoplex
