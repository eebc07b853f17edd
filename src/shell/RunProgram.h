#pragma once

#include "console/Console.h"

namespace cantoplex {

// The program: start-up, then the main menu until the program ends. The end
// unwinds out of it as ProgramEnd, which main catches for the exit status.
int RunProgram(Console& console);

}  // namespace cantoplex
