#include "program/MainMenu.h"

#include <string>
#include <string_view>

#include "editor/EditMusicFile.h"
#include "player/PlayMusicFile.h"
#include "recorder/RecordNotes.h"
#include "shell/Banner.h"
#include "shell/Colours.h"
#include "shell/StatusLine.h"

namespace cantoplex {

namespace {

struct MenuLine {
  int row;
  std::string_view label;
  std::string_view text;
};

constexpr MenuLine MenuLines[] = {
    {6, "1)", "Create File"},
    {7, "2)", "Play File"},
    {8, "3)", "Edit File"},
    {9, "4)", "Quit to DOS"},
};

void ShowMenuLines(Console& console) {
  for (const MenuLine& line : MenuLines) {
    console.Locate(line.row, 2);
    console.SetColor(colour::Red, colour::LightGrey);
    console.PrintText(line.label, true);
    console.Locate(line.row, 5);
    console.SetColor(colour::Blue, colour::LightGrey);
    console.PrintText(line.text, true);
  }
}

std::string AskChoice(Program& program) {
  ShowBanner(program.console);
  ShowStatusLine(program.console, program.state);
  ShowMenuLines(program.console);
  program.console.Locate(11, 2);
  return program.console.PromptInput("Choice");
}

// The comparison is exact: "01", "1a" or a quoted "1 " are not "1" and
// redraw the menu. Blanks at the ends of the line never get here: the line
// input has dropped them.
void RunChoice(Program& program, const std::string& choice) {
  if (choice == "1") {
    RecordNotes(program.console, program.state, program.noteTable);
  } else if (choice == "2") {
    PlayMusicFile(program.console, program.state);
  } else if (choice == "3") {
    EditMusicFile(program.console, program.state, program.editor);
  } else if (choice == "4") {
    Quit(program);
  }
}

}  // namespace

void MainMenu(Program& program) {
  for (;;) {
    const std::string choice = AskChoice(program);
    // A function key pressed while the line was typed acts before the
    // choice does: F10 then ends the program with the choice not acted on.
    program.console.PollEvents();
    RunChoice(program, choice);
  }
}

void Quit(Program& program) {
  program.console.CloseAllFiles();
  program.console.Terminate();
}

}  // namespace cantoplex
