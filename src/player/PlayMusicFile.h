#pragma once

#include "shell/Program.h"

namespace cantoplex {

// Play File: asks for a music file's name, shows its comments and sounds its notes, then returns to the main menu.
void PlayMusicFile(Program& program);

}  // namespace cantoplex
