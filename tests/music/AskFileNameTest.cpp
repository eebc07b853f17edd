#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "music/FileNamePrompt.h"
#include "shell/ShellRig.h"

namespace cantoplex {
namespace {

using testing::ShellRig;

struct Asked {
  std::string name;
  std::string row6;
  std::string row7;
  int cursorRow = 0;
  int cursorColumn = 0;
  int foreground = 0;
};

// Asks once on a banner-coloured screen, with something already on rows 6
// and 7 and the colour set to red, as a flow might leave them.
Asked Ask(FileNameForm form, const std::string& script) {
  ShellRig rig(script);
  Asked asked;
  rig.Run([&] {
    rig.StartScreen();
    rig.console.Locate(6, 2);
    rig.console.PrintText(std::string(75, '#'), true);
    rig.console.SetColor(4, 7);
    asked.name = AskFileName(rig.console, form);
    asked.cursorRow = rig.console.CursorRow();
    asked.cursorColumn = rig.console.CursorColumn();
  });
  asked.row6 = rig.Row(6);
  asked.row7 = rig.Row(7);
  asked.foreground = rig.console.GetScreen().Foreground();
  return asked;
}

// Row 6 as the test fills it before asking: 75 marks from column 2.
const std::string Marks = " " + std::string(75, '#');

// A row with text written over it from a column on.
std::string Over(std::string row, int column, const std::string& text) {
  row.resize(std::max(row.size(), column - 1 + text.size()), ' ');
  row.replace(column - 1, text.size(), text);
  return row;
}

struct AskCase {
  FileNameForm form;
  std::string script;
  std::string name;
  std::string row6;
};

void ExpectAsked(const AskCase& c) {
  const Asked asked = Ask(c.form, c.script);
  EXPECT_EQ(asked.name, c.name) << c.script;
  EXPECT_EQ(asked.row6, c.row6) << c.script;
  EXPECT_EQ(asked.row7, "") << c.script;
  EXPECT_EQ(asked.cursorRow, 7) << c.script;
  EXPECT_EQ(asked.cursorColumn, 1) << c.script;
  EXPECT_EQ(asked.foreground, 1) << c.script;
}

TEST(AskFileName, EachFormAsksWithItsPromptAndCompletesItsWay) {
  const AskCase cases[] = {
      {FileNameForm::Write, "type song\nkey Enter", "SONG.SND", Over(Marks, 2, "File name to write to? song")},
      {FileNameForm::Read, "type Song1\nkey Enter", "SONG1.SND", Over(Marks, 2, "File name to read from? Song1")},
      {FileNameForm::Write, "type my song\nkey Enter", "MY SONG.SND", Over(Marks, 2, "File name to write to? my song")},
      {FileNameForm::Edit, "type tune.snd\nkey Enter", "tune.snd.SND", Over(Marks, 2, "File to Edit? tune.snd")},
      {FileNameForm::Edit, "type my song\nkey Enter", "my song.SND", Over(Marks, 2, "File to Edit? my song")},
      // The re-ask form wipes columns 2 to 69 first; the rest of the row stays.
      {FileNameForm::ReAsk, "type tune\nkey Enter", "TUNE.SND",
       Over(Over(Marks, 2, std::string(68, ' ')), 2, "File name to read from? tune")},
  };
  for (const auto& c : cases) ExpectAsked(c);
}

// A name with a dot in its first eight characters is asked for again at the
// same place, without a word. Only the re-ask form wipes the row, so in the
// others the first answer shows through behind a shorter second one.
TEST(AskFileName, ADotAsksAgainInPlace) {
  const AskCase cases[] = {
      {FileNameForm::Read, "type tune.snd\nkey Enter\ntype x\nkey Enter", "X.SND",
       Over(Marks, 2, "File name to read from? xune.snd")},
      {FileNameForm::Write, "type a.b\nkey Enter\ntype .\nkey Enter\ntype ab\nkey Enter", "AB.SND",
       Over(Marks, 2, "File name to write to? abb")},
      {FileNameForm::ReAsk, "type tune.snd\nkey Enter\ntype x\nkey Enter", "X.SND",
       Over(Over(Marks, 2, std::string(68, ' ')), 2, "File name to read from? x")},
      {FileNameForm::Read, "type ABCDEFGHI.X\nkey Enter", "ABCDEFGH.SND",
       Over(Marks, 2, "File name to read from? ABCDEFGHI.X")},
  };
  for (const auto& c : cases) ExpectAsked(c);
}

}  // namespace
}  // namespace cantoplex
