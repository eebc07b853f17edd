#include "program/RunProgram.h"

#include "console/EventKeys.h"
#include "program/ErrorHandler.h"
#include "program/MainMenu.h"
#include "program/Program.h"
#include "shell/Banner.h"
#include "shell/Colours.h"
#include "shell/StatusLine.h"
#include "shell/ScreenLayout.h"

namespace cantoplex {

namespace {

constexpr int GraphicsMode = 9;  // 640 x 350 pixels, 16 colours, 80 x 25 cells

void BindFunctionKeys(Program& program) {
  Console& console = program.console;
  ProgramState& state = program.state;
  console.BindFunctionKey(event_key::F1, [&console, &state] { OctaveDown(console, state); });
  console.BindFunctionKey(event_key::F2, [&console, &state] { OctaveUp(console, state); });
  console.BindFunctionKey(event_key::F3, [&console, &state] { DurationDown(console, state); });
  console.BindFunctionKey(event_key::F4, [&console, &state] { DurationUp(console, state); });
  console.BindFunctionKey(event_key::F10, [&program] { Quit(program); });
  for (const int key : {event_key::F1, event_key::F2, event_key::F3, event_key::F4, event_key::F10}) {
    console.EnableFunctionKey(key);
  }
}

void StartUp(Program& program) {
  Console& console = program.console;
  console.SetErrorHandler([&program](ErrorNumber number) { ErrorHandler(program, number); });
  console.ClearScreen();
  console.SetScreenMode(GraphicsMode);
  ShowBanner(console);
  console.Locate(screen_layout::QuestionRow, screen_layout::TextColumn);
  console.SetColor(colour::Green, colour::LightGrey);
  // Stays on the screen while the note table is built.
  console.PrintText("Initializing...", true);
  BuildNoteTable(program.noteTable);
  BindFunctionKeys(program);
  // The function keys act from here on, so each value is a step of its own.
  ProgramState& state = program.state;
  console.Step([&] { state.octave = StartOctave; });
  console.Step([&] { SetDurationHundredths(state, StartDurationHundredths); });
  console.Step([&] { state.currentNote = StartNoteNumber; });
}

}  // namespace

// The handlers bound at start-up work on the context; they run only at the
// program's steps, so never once the run is over.
int RunProgram(Console& console) {
  Program program(console);
  return console.Run([&] {
    StartUp(program);
    MainMenu(program);
  });
}

}  // namespace cantoplex
