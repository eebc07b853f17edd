#pragma once

#include "console/Console.h"
#include "music/NoteTable.h"
#include "shell/ProgramState.h"

namespace cantoplex {

// Create File: asks for a new music file's name and records the keys played
// into it, then returns to the main menu.
void RecordNotes(Console& console, ProgramState& state, const NoteTable& noteTable);

}  // namespace cantoplex
