#pragma once

#include "program/Program.h"

namespace cantoplex {

// The home screen: every pass draws banner, status line and the four
// choices afresh and asks for a choice. The flows return here and the loop
// draws the menu anew, so the stack stays flat however often they run.
[[noreturn]] void MainMenu(Program& program);

// Closes every open file, so what a flow wrote so far stays in it, and ends
// the program with status 0. Menu choice 4 and F10 at any moment.
[[noreturn]] void Quit(Program& program);

}  // namespace cantoplex
