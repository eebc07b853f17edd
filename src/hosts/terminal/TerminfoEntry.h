#pragma once

namespace cantoplex {

// Whether terminfo describes the terminal that TERM names. Asked before
// ncurses sets up a screen, which, failing, leaves memory behind.
bool TerminfoKnowsTerminal();

}  // namespace cantoplex
