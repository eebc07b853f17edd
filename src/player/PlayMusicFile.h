#pragma once

#include "console/Console.h"
#include "shell/ProgramState.h"

namespace cantoplex {

// Play File: asks for a music file's name, shows its comments and sounds its
// notes, then returns to the main menu.
void PlayMusicFile(Console& console, ProgramState& state);

}  // namespace cantoplex
