#pragma once

#include <functional>

#include "console/Host.h"
#include "hosts/window/WindowHost.h"

namespace cantoplex {

// Whether a desktop window can be opened here (a display is reachable).
bool WindowDisplayAvailable();

// Opens the window, runs the program in it and closes it; the program's
// status, or 2 when no window could be opened. What the program had to
// tell goes to standard error after the window has closed, and an end
// because of an error is told in a message box as well.
int RunInWindow(const LiveRun& options, const std::function<int(Host&)>& runProgram);

}  // namespace cantoplex
