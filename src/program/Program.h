#pragma once

#include "console/Console.h"
#include "editor/EditorData.h"
#include "music/NoteTable.h"
#include "shell/ProgramState.h"

namespace cantoplex {

// Everything the program's operations share, passed by reference from the
// start to the end of the run. Each flow is handed the parts it uses.
struct Program {
  explicit Program(Console& console) : console(console) {}

  Console& console;
  ProgramState state;
  NoteTable noteTable;
  EditorData editor;
};

}  // namespace cantoplex
