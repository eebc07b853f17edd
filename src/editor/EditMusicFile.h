#pragma once

#include "shell/Program.h"

namespace cantoplex {

// Edit File: loads a music file's notes into the edit table, lets the user change and sound them and saves the file, then returns to the main menu.
void EditMusicFile(Program& program);

}  // namespace cantoplex
