#include "shell/RunProgram.h"

#include <memory>

#include "shell/Banner.h"
#include "shell/Colours.h"
#include "shell/ErrorHandler.h"
#include "shell/MainMenu.h"
#include "shell/Program.h"
#include "shell/StatusLine.h"

namespace cantoplex {

namespace {

constexpr int GraphicsMode = 9;  // 640 x 350 pixels, 16 colours, 80 x 25 cells

constexpr int F1 = 1;
constexpr int F2 = 2;
constexpr int F3 = 3;
constexpr int F4 = 4;
constexpr int F10 = 10;

// The console keeps the handlers after the program has unwound out of
// RunProgram, so they share ownership of the context they work on.
void BindFunctionKeys(Console& console, const std::shared_ptr<Program>& program) {
  console.BindFunctionKey(F1, [program] { OctaveDown(*program); });
  console.BindFunctionKey(F2, [program] { OctaveUp(*program); });
  console.BindFunctionKey(F3, [program] { DurationDown(*program); });
  console.BindFunctionKey(F4, [program] { DurationUp(*program); });
  console.BindFunctionKey(F10, [program] { Quit(*program); });
  for (const int key : {F1, F2, F3, F4, F10}) console.EnableFunctionKey(key);
}

}  // namespace

int RunProgram(Console& console) {
  const auto program = std::make_shared<Program>(console);
  console.SetErrorHandler([program](int errorNumber) { ErrorHandler(*program, errorNumber); });

  console.ClearScreen();
  console.SetScreenMode(GraphicsMode);
  ShowBanner(*program);
  console.Locate(6, 2);
  console.SetColor(colour::Green, colour::LightGrey);
  // Stays on the screen while the note table is built.
  console.PrintText("Initializing...", true);
  BuildNoteTable(program->noteTable);
  BindFunctionKeys(console, program);

  ProgramState& state = program->state;
  state.octave = 4;
  SetDurationHundredths(state, 20);
  state.currentNote = 1;
  MainMenu(*program);
}

}  // namespace cantoplex
