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

void ChangeOctave(Console& console, ProgramState& state, int step) {
  state.octave = std::clamp(state.octave + step, LowestOctave, HighestOctave);
  ShowStatusLine(console, state);
}

void ChangeDuration(Console& console, ProgramState& state, int step) {
  const int hundredths = std::clamp(DurationHundredths(state) + step, ShortestHundredths, LongestHundredths);
  SetDurationHundredths(state, hundredths);
  ShowStatusLine(console, state);
}

}  // namespace

void ShowStatusLine(Console& console, const ProgramState& state) {
  const int row = console.CursorRow();
  const int column = console.CursorColumn();
  const std::int32_t hundredths = DurationHundredths(state);
  console.Locate(StatusRow, 2);
  console.SetColor(colour::Blue, colour::LightGrey);
  console.PrintText("Octave:", false);
  console.PrintNumber(state.octave, false);
  console.PrintText("    Duration:", false);
  console.PrintNumber(hundredths, false);
  // "Curent" with one r is intended: users and scripts know the line so.
  console.PrintText("/100 sec   Curent Note:", false);
  console.PrintNumber(state.currentNote, true);
  console.Locate(row, column);
}

void OctaveDown(Console& console, ProgramState& state) { ChangeOctave(console, state, -1); }
void OctaveUp(Console& console, ProgramState& state) { ChangeOctave(console, state, +1); }
void DurationDown(Console& console, ProgramState& state) { ChangeDuration(console, state, -1); }
void DurationUp(Console& console, ProgramState& state) { ChangeDuration(console, state, +1); }

std::string DurationText(Console& console, const ProgramState& state) {
  return console.NumberText(static_cast<float>(DurationHundredths(state)));
}

}  // namespace cantoplex
