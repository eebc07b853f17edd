#pragma once

#include "program/Program.h"

namespace cantoplex {

// The program's one answer to a numbered error, installed before the first
// step of start-up and entered only by the console. A missing music file
// (53) is taken as a mistyped name: "Bad File Name", a new name, and the
// failed open runs again with it. Every other number ends the program on a
// text screen that shows it. Never returns.
[[noreturn]] void ErrorHandler(Program& program, ErrorNumber number);

}  // namespace cantoplex
