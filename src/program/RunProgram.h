#pragma once

#include "console/Console.h"

namespace cantoplex {

// The program: start-up, then the main menu until the program ends; the
// exit status it ended with.
int RunProgram(Console& console);

}  // namespace cantoplex
