#pragma once

#include "shell/Program.h"

namespace cantoplex {

// Create File: asks for a new music file's name and records the keys played into it, then returns to the main menu.
void RecordNotes(Program& program);

}  // namespace cantoplex
