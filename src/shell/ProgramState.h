#pragma once

#include <cstdint>
#include <string>

namespace cantoplex {

// The values the program starts with, and sets again at the end of start-up.
inline constexpr std::int32_t StartOctave = 4;
inline constexpr std::int32_t StartDurationHundredths = 20;
inline constexpr std::int32_t StartNoteNumber = 1;

// A note length in hundredths of a second as thousandths of a clock tick of
// 1/18.2 s: (h x 18.2) x 10, each product rounded to single precision, so
// that 20 gives 3640 and 100 gives 18200.001953125. The program's duration
// and the lengths the Player reads from a file go through this one rule.
constexpr float MillitickOfHundredths(float hundredths) { return (hundredths * 18.2f) * 10.0f; }
// Thousandths of a tick as ticks, the unit Tone takes.
constexpr float TicksOfMilliticks(float milliticks) { return milliticks / 1000.0f; }

// The program-wide values the status line shows and the flows read or
// change. They live from start-up to the end and belong to no flow.
struct ProgramState {
  // Row of the note table the Recorder plays from. The function keys hold it
  // within 1 to 7; Play File leaves it at 0.
  std::int32_t octave = StartOctave;
  // The note length in thousandths of a clock tick, in single precision.
  // Only the three duration functions below read or write it.
  float durationMilliticks = MillitickOfHundredths(StartDurationHundredths);
  // Shown on the status line. 32 bits, so a long file cannot overflow it.
  std::int32_t currentNote = StartNoteNumber;
  // The music file of Create File and Play File, and the one of Edit File,
  // each the full name as it is opened, extension included.
  std::string fileName;
  std::string editFileName;
};

// Stores a whole number of hundredths of a second as thousandths of a tick.
void SetDurationHundredths(ProgramState& state, std::int32_t hundredths);

// The whole number of hundredths the duration was made from; the rounding
// absorbs the error of the products, so the round trip always gives h back.
std::int32_t DurationHundredths(const ProgramState& state);

// The tone length in clock ticks of 1/18.2 s: 20 hundredths give 3.64.
float DurationTicks(const ProgramState& state);

}  // namespace cantoplex
