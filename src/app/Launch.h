#pragma once

#include "app/CommandLine.h"

namespace cantoplex {

// Runs the program in the host the command line chose; the exit status.
int Launch(const CommandLine& line);

}  // namespace cantoplex
