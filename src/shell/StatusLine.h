#pragma once

#include <string>

#include "console/Console.h"
#include "shell/ProgramState.h"

namespace cantoplex {

// Writes octave, duration and note counter on row 23 over whatever is there
// (a shorter line leaves the tail of a longer one) and puts the cursor back.
// The colour stays blue on light grey for whatever is written next.
void ShowStatusLine(Console& console, const ProgramState& state);

// The function-key handlers, F1 to F4. Each checks its limit after the
// step, so a value left below the range comes back into it by either key of
// the pair, and each redraws the status line even at the limit.
void OctaveDown(Console& console, ProgramState& state);
void OctaveUp(Console& console, ProgramState& state);
void DurationDown(Console& console, ProgramState& state);
void DurationUp(Console& console, ProgramState& state);

// The duration in hundredths as the console turns a number into text: one
// leading blank, then the digits (" 20").
std::string DurationText(Console& console, const ProgramState& state);

}  // namespace cantoplex
