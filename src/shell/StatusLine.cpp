#include "shell/StatusLine.h"

#include <algorithm>

#include "shell/Colours.h"

namespace cantoplex {

namespace {

constexpr int StatusRow = 23;
constexpr int LowestOctave = 1;
constexpr int HighestOctave = 7;
constexpr int ShortestHundredths = 1;
constexpr int LongestHundredths = 100;

void ChangeOctave(Program& program, int step) {
  ProgramState& state = program.state;
  state.octave = std::clamp(state.octave + step, LowestOctave, HighestOctave);
  ShowStatusLine(program);
}

void ChangeDuration(Program& program, int step) {
  ProgramState& state = program.state;
  const int hundredths = std::clamp(DurationHundredths(state) + step, ShortestHundredths, LongestHundredths);
  SetDurationHundredths(state, hundredths);
  ShowStatusLine(program);
}

}  // namespace

void ShowStatusLine(Program& program) {
  Console& console = program.console;
  const int row = console.CursorRow();
  const int column = console.CursorColumn();
  const std::int32_t hundredths = DurationHundredths(program.state);
  console.Locate(StatusRow, 2);
  console.SetColor(colour::Blue, colour::LightGrey);
  console.PrintText("Octave:", false);
  console.PrintNumber(program.state.octave, false);
  console.PrintText("    Duration:", false);
  console.PrintNumber(hundredths, false);
  // "Curent" with one r is intended: users and scripts know the line so.
  console.PrintText("/100 sec   Curent Note:", false);
  console.PrintNumber(program.state.currentNote, true);
  console.Locate(row, column);
}

void OctaveDown(Program& program) { ChangeOctave(program, -1); }
void OctaveUp(Program& program) { ChangeOctave(program, +1); }
void DurationDown(Program& program) { ChangeDuration(program, -1); }
void DurationUp(Program& program) { ChangeDuration(program, +1); }

std::string DurationText(Program& program) {
  return program.console.NumberText(static_cast<float>(DurationHundredths(program.state)));
}

}  // namespace cantoplex
