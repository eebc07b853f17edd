#pragma once

#include <cstdint>
#include <string>

namespace cantoplex {

// The program-wide values the status line shows and the flows read or
// change. They live from start-up to the end and belong to no flow.
struct ProgramState {
  // Row of the note table the Recorder plays from. The function keys hold it
  // within 1 to 7; Play File leaves it at 0.
  std::int32_t octave = 4;
  // The note length in thousandths of a clock tick: hundredths of a second
  // times 18.2 times 10, in single precision. Only the three duration
  // functions below read or write it.
  float duration = 3640.0f;
  // Shown on the status line. 32 bits, so a long file cannot overflow it.
  std::int32_t currentNote = 1;
  // The music file of Create File and Play File, and the one of Edit File,
  // each the full name as it is opened, extension included.
  std::string fileName;
  std::string editFileName;
};

// Stores a whole number of hundredths of a second as (h * 18.2) * 10, each
// product rounded to single precision: 20 gives 3640, 100 gives
// 18200.001953125.
void SetDurationHundredths(ProgramState& state, std::int32_t hundredths);

// The whole number of hundredths the duration was made from; the rounding
// absorbs the error of the products, so the round trip always gives h back.
std::int32_t DurationHundredths(const ProgramState& state);

// The tone length in clock ticks of 1/18.2 s: 20 hundredths give 3.64.
float DurationTicks(const ProgramState& state);

}  // namespace cantoplex
