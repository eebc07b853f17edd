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

// Every step is a step boundary of its own, so that another function key
// pressed together with this one acts first, at this handler's first step,
// and this one then works on what that one left.
void ChangeOctave(Console& console, ProgramState& state, int step) {
  console.Step([&] { state.octave += step; });
  console.Step([&] { state.octave = std::clamp(state.octave, LowestOctave, HighestOctave); });
  ShowStatusLine(console, state);
}

void ChangeDuration(Console& console, ProgramState& state, int step) {
  int hundredths = console.Step([&] { return DurationHundredths(state) + step; });
  console.Step([&] { hundredths = std::clamp(hundredths, ShortestHundredths, LongestHundredths); });
  console.Step([&] { SetDurationHundredths(state, hundredths); });
  ShowStatusLine(console, state);
}

}  // namespace

// Each value is read at the step that writes it: a handler that runs at an
// earlier step of the line leaves it showing what it changed.
void ShowStatusLine(Console& console, const ProgramState& state) {
  const int row = console.CursorRow();
  const int column = console.CursorColumn();
  console.Locate(StatusRow, 2);
  console.SetColor(colour::Blue, colour::LightGrey);
  console.PrintText("Octave:", false);
  console.Step([&] { console.PrintNumber(state.octave, false); });
  console.PrintText("    Duration:", false);
  console.Step([&] { console.PrintNumber(DurationHundredths(state), false); });
  // "Curent" with one r is intended: users and scripts know the line so.
  console.PrintText("/100 sec   Curent Note:", false);
  console.Step([&] { console.PrintNumber(state.currentNote, true); });
  console.Locate(row, column);
}

void OctaveDown(Console& console, ProgramState& state) { ChangeOctave(console, state, -1); }
void OctaveUp(Console& console, ProgramState& state) { ChangeOctave(console, state, +1); }
void DurationDown(Console& console, ProgramState& state) { ChangeDuration(console, state, -1); }
void DurationUp(Console& console, ProgramState& state) { ChangeDuration(console, state, +1); }

std::string DurationText(Console& console, const ProgramState& state) {
  return console.Step([&] { return console.NumberText(static_cast<float>(DurationHundredths(state))); });
}

}  // namespace cantoplex
