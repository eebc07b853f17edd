#pragma once

#include "console/Console.h"
#include "music/NoteTable.h"
#include "shell/EditorData.h"
#include "shell/ProgramState.h"

namespace cantoplex {

// Everything the program's operations share, passed by reference from the
// start to the end of the run.
struct Program {
  explicit Program(Console& console) : console(console) {}

  Console& console;
  ProgramState state;
  NoteTable noteTable;
  EditBuffer editBuffer;
  EditorState editor;
};

}  // namespace cantoplex
