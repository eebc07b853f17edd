#pragma once

#include "hosts/shared/LiveHosts.h"

namespace cantoplex {

// Loads the module of the live hosts, from beside the program or from the
// library folder of its install, and runs the program in the host chosen.
// The program's status; 2, with a one-line message on standard error, when
// the module is missing or cannot be loaded.
int RunInLiveHost(const LiveRun& run, ProgramRunner runProgram);

}  // namespace cantoplex
