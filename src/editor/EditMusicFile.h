#pragma once

#include "console/Console.h"
#include "editor/EditorData.h"
#include "shell/ProgramState.h"

namespace cantoplex {

// Edit File: loads a music file's notes into the edit table, lets the user
// change and sound them and saves the file, then returns to the main menu.
void EditMusicFile(Console& console, ProgramState& state, EditorData& editor);

}  // namespace cantoplex
