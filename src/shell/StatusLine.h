#pragma once

#include <string>

#include "shell/Program.h"

namespace cantoplex {

// Writes octave, duration and note counter on row 23 over whatever is there
// (a shorter line leaves the tail of a longer one) and puts the cursor back.
// The colour stays blue on light grey for whatever is written next.
void ShowStatusLine(Program& program);

// The function-key handlers, F1 to F4. Each checks its limit after the
// step, so a value left below the range comes back into it by either key of
// the pair, and each redraws the status line even at the limit.
void OctaveDown(Program& program);
void OctaveUp(Program& program);
void DurationDown(Program& program);
void DurationUp(Program& program);

// The duration in hundredths as the console turns a number into text: one
// leading blank, then the digits (" 20").
std::string DurationText(Program& program);

}  // namespace cantoplex
