#pragma once

#include <functional>

#include "hosts/terminal/TerminalHost.h"

namespace cantoplex {

class Host;

// Whether standard input and output are both a terminal: the terminal host
// is the one to choose when no display can be opened.
bool StandardStreamsAreTerminal();

// Runs the program in the terminal host and puts the terminal back however
// it ends. runProgram runs the program to its end in the host it is given
// and returns the exit status. When the terminal cannot be used, a one-line
// message goes to standard error and the status is 2. What became of the
// sound, and what the program had to tell, go to standard error at the end.
int RunInTerminal(const LiveRun& options, const std::function<int(Host&)>& runProgram);

}  // namespace cantoplex
