/*
 * Drives the whole program into the note editor with scripted keys, then checks what it leaves:
 * the screens the script captured, the bytes of TUNE.SND and the log of tones. Edit() puts a file
 * in the run's folder, opens it from the menu and goes on with the test's own keys, so these start
 * with the table drawn and the frequency of note 1 selected. The waits in the scripts give the
 * program time to handle the keys before a capture or the end.
 */
#include <gtest/gtest.h>

#include "flows/FlowFiles.h"
#include "support/ProgramRun.h"
#include "support/ToneLog.h"

namespace cantoplex {
namespace {

using namespace cantoplex::testing;

// Two blanks follow the comma here, as the recorder writes them, while the editor saves one. A
// file that comes back with single blanks was therefore really rewritten.
const std::string Tune = MusicFile("TUNE.SND", {"262,  20", "294,  20", "330,  20"});
const std::string OpenTune = "type 3\nkey Enter\ntype tune\nkey Enter\nwait 0.1\n";

ProgramRun Edit(const std::string& keys, const std::string& file = Tune) {
  return ProgramRun({{"TUNE.SND", file}}, OpenTune + keys);
}

TEST(Editor, TableShowsTheLoadedNotesPaddedBetweenLines) {
  const auto run = Edit("screen edit.txt\n");
  const auto edit = run.Screen("edit.txt");
  // The table's notes start in row 7, so row r shows note r - 6: row 10 is note 4, the first past
  // the loaded three, and row 23 is note 17.
  EXPECT_EQ(edit[6], " Frequency │Duration  │Note #");
  EXPECT_EQ(edit[7], " 262       │20        │ 1");
  EXPECT_EQ(edit[9], " 330       │20        │ 3");
  EXPECT_EQ(edit[10], "           │          │ 4");
  EXPECT_EQ(edit[23], "           │          │ 17");
}

TEST(Editor, ChangedDurationIsSavedWithOneBlankAfterTheComma) {
  // 6 moves to the duration, the first Enter opens the prompt and the second takes the 35. The
  // capture comes after that: the typed text stays on screen until the table is redrawn.
  const auto run = Edit("key 6\nkey Enter\ntype 35\nkey Enter\nwait 0.1\nscreen edit.txt\ntype s\nwait 0.1\n");
  EXPECT_EQ(run.Screen("edit.txt")[7], " 262       │? 35     -│ 1");  // the prompt over the field
  EXPECT_EQ(run.File("TUNE.SND"), MusicFile("TUNE.SND", {"262, 35", "294, 20", "330, 20"}));
}

TEST(Editor, EmptyLineEmptiesTheField) {
  const auto run = Edit("key KP2\nkey Enter Enter\nwait 0.1\ntype S\nwait 0.1\n");
  // Enter on an empty prompt clears the old 294 instead of keeping it, and the line keeps its
  // comma.
  EXPECT_EQ(run.File("TUNE.SND"), MusicFile("TUNE.SND", {"262, 20", ", 20", "330, 20"}));
}

TEST(Editor, FileWithoutNotesSavedAtOnceHoldsOneEmptyLine) {
  const auto run = Edit("type s\nwait 0.1\n", MusicFile("TUNE.SND", {}));
  EXPECT_EQ(run.File("TUNE.SND"), MusicFile("TUNE.SND", {", "}));
}

TEST(Editor, NoteTypedIntoAnEmptyFileIsSaved) {
  const auto run = Edit("key Enter\ntype 440\nkey Enter\ntype 6\nkey Enter\ntype 20\nkey Enter\ntype s\nwait 0.1\n",
                        MusicFile("TUNE.SND", {}));
  EXPECT_EQ(run.File("TUNE.SND"), MusicFile("TUNE.SND", {"440, 20"}));
}

TEST(Editor, MovementStopsAtBothEnds) {
  // The selected note stands in row 7. Five moves down from note 1 would reach note 6, but the
  // selection stops at note 3, the last loaded one.
  const auto run = Edit("type 8\nwait 0.1\nscreen first.txt\ntype 2222\nkey KP2\nwait 0.1\nscreen last.txt\n");
  EXPECT_EQ(run.Screen("first.txt")[7], " 262       │20        │ 1");
  EXPECT_EQ(run.Screen("last.txt")[7], " 330       │20        │ 3");
  EXPECT_EQ(run.Screen("last.txt")[8], "           │          │ 4");
}

TEST(Editor, MarkerShowsTheSelectionUntilTheTableMoves) {
  const auto run = Edit(
      "key KP6\nwait 0.1\nscreen marked.txt\nkey Down\ntype 2\nwait 0.1\nscreen moved.txt\n"
      "key Enter\ntype 99\nkey Enter\ntype s\nwait 0.1\n");
  EXPECT_EQ(run.Screen("marked.txt")[7], " 262       │20       -│ 1");
  EXPECT_EQ(run.Screen("moved.txt")[7], " 294       │20        │ 2");  // the separate Down key did nothing
  // Redrawing drops the marker but not the choice of column: 99 lands in the duration of note 2.
  EXPECT_EQ(run.File("TUNE.SND"), MusicFile("TUNE.SND", {"262, 20", "294, 99", "330, 20"}));
}

TEST(Editor, StatusLineOfF3StaysRightOfTheTableColumns) {
  const auto run = Edit("key F3\nwait 0.1\nscreen status.txt\ntype 2\nwait 0.1\nscreen redrawn.txt\n");
  EXPECT_EQ(run.Screen("status.txt")[23], " Octave: 4     Duration: 19 /100 sec   Curent Note: 1");
  // After one move row 23 holds note 18. Its number and the blank after it cover the 19 of the
  // status line, and the rest of that line is left standing.
  EXPECT_EQ(run.Screen("redrawn.txt")[23], "           │          │ 18  /100 sec   Curent Note: 1");
}

TEST(Editor, PlaySoundsTheDurationAsClockTicks) {
  const auto run = Edit(
      "type p\nwait 2\nkey Enter\ntype &H1B8\nkey Enter\ntype 6\nkey Enter\ntype 1E1\nkey Enter\n"
      "type p\nwait 2\n",
      MusicFile("TUNE.SND", {"440, 20"}));
  // 20 ticks: 22 x 20 = 440, and 440 + 220 periods; &H1B8 is 440 again, for
  // 1E1, that is 10, ticks.
  EXPECT_EQ(ToneSummary(run.tones), "440/660 440/330");
}

TEST(Editor, MissingFileIsAskedForAgainAndTheSaveGoesToTheNewName) {
  const auto run = ProgramRun({{"TUNE.SND", Tune}},
                              "type 3\nkey Enter\ntype gone\nkey Enter\nwait 0.1\n"
                              "screen asked.txt\ntype tune\nkey Enter\nwait 0.1\ntype s\nwait 0.1\n");
  const auto asked = run.Screen("asked.txt");
  EXPECT_EQ(asked[6], " File name to read from?");
  EXPECT_EQ(asked[7], " Bad File Name");
  EXPECT_EQ(run.File("TUNE.SND"), MusicFile("TUNE.SND", {"262, 20", "294, 20", "330, 20"}));
  EXPECT_FALSE(std::filesystem::exists(run.folder.File("GONE.SND")));
}

TEST(Editor, LoadSkipsFieldsThatDoNotBeginWithADigitOneToNine) {
  // 0440 is skipped and its duration taken as the next frequency: the notes
  // after it pair one field later. Comments and blank lines are skipped.
  const auto run = Edit("type s\nwait 0.1\n", "; a comment, 5 more\r\n\r\n262, 20\r\n0440, 20\r\n330, 30\r\n99\r\n");
  // The first-digit rule is applied to frequencies alone: the field after one is taken as its
  // duration whatever it holds, so the blank line becomes the empty duration of "5 more".
  EXPECT_EQ(run.File("TUNE.SND"), MusicFile("TUNE.SND", {"5 more, ", "262, 20", "20, 330", "30, 99"}));
}

TEST(Editor, FileOfMoreNotesThanTheBufferHoldsIsRefusedAndLeftAsItIs) {
  std::string file = MusicFile("TUNE.SND", {});
  for (int i = 0; i < 751; ++i) file += "440, 20\r\n";
  const auto run = ProgramRun({{"TUNE.SND", file}}, OpenTune + "screen refused.txt\nkey Space\nwait 0.1\n");
  const auto refused = run.Screen("refused.txt");
  EXPECT_EQ(refused[7], " The file has more than 750 notes: too many to edit. It is left unchanged.");
  EXPECT_EQ(refused[8], " Press a key to return to the menu.");
  EXPECT_EQ(run.File("TUNE.SND"), file);
  EXPECT_EQ(run.screen[11], " Choice?");  // back at the menu
}

TEST(Editor, SevenHundredFiftyNotesLoadAndSaveWhole) {
  std::string file = MusicFile("TUNE.SND", {});
  // The durations differ so that a lost, doubled or swapped note would show, and the single blank
  // is what the save writes, so the file can be compared with itself.
  for (int i = 0; i < 750; ++i) file += "440, " + std::to_string(i) + "\r\n";
  const auto run = Edit("type s\nwait 0.1\n", file);
  EXPECT_EQ(run.File("TUNE.SND"), file);
}

TEST(Editor, KeypadKeysTypeDigitsAgainAfterTheEditorEnds) {
  const auto run = Edit("type s\nwait 0.1\nkey KP8\nwait 0.1\nscreen menu.txt\n");
  EXPECT_EQ(run.Screen("menu.txt")[11], " Choice? 8");
  EXPECT_EQ(run.Screen("menu.txt")[7], " 2) Play File");
}

// Control codes in the fields (a form feed, a vertical tab, the cursor
// moves 28 to 31, a beep, a tab) show as their glyphs in the table: the
// banner, the header and the columns stay where they are, and the save
// writes the fields' bytes as they were.
TEST(Editor, ControlCodesInFieldsShowAsGlyphsAndAreSavedUnchanged) {
  // The literals are split after a hex escape because the escape would otherwise take in the
  // digits that follow: \x1c30 would be read as one escape.
  const std::string file = MusicFile("TUNE.SND", {"4\f40, 2\v0",
                                                  "3\x1c"
                                                  "30, \x1d\x1e"
                                                  "20\x1f",
                                                  "5\a23, 1\t0"});
  const auto run = Edit("screen edit.txt\ntype 2\nwait 0.1\nscreen moved.txt\ntype s\nwait 0.1\n", file);
  const auto plain = Edit("screen edit.txt\n").Screen("edit.txt");
  const auto edit = run.Screen("edit.txt");
  for (int row = 1; row <= 6; ++row) EXPECT_EQ(edit[row], plain[row]) << row;
  EXPECT_EQ(edit[7], " 4♀40      │2♂0       │ 1");
  EXPECT_EQ(edit[8], " 3∟30      │↔▲20▼     │ 2");
  EXPECT_EQ(edit[9], " 5•23      │1○0       │ 3");
  EXPECT_EQ(edit[10], "           │          │ 4");
  EXPECT_EQ(edit[24], plain[24]);
  const auto moved = run.Screen("moved.txt");
  for (int row = 1; row <= 6; ++row) EXPECT_EQ(moved[row], plain[row]) << row;
  EXPECT_EQ(moved[7], edit[8]);
  EXPECT_EQ(moved[8], edit[9]);
  EXPECT_EQ(run.File("TUNE.SND"), file);
}

TEST(Editor, SecondEntryStartsWithAnEmptyBuffer) {
  // Both files are edited in one run, since notes of TUNE.SND could be left over only within the
  // same program.
  const auto run = ProgramRun({{"TUNE.SND", Tune}, {"EMPTY.SND", MusicFile("EMPTY.SND", {})}},
                              OpenTune +
                                  "type s\nwait 0.1\ntype 3\nkey Enter\ntype EMPTY\nkey Enter\nwait 0.1\n"
                                  "screen second.txt\n");
  EXPECT_EQ(run.Screen("second.txt")[7], "           │          │ 1");
}

}  // namespace
}  // namespace cantoplex
