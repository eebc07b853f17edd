#pragma once

#include <functional>

#include "console/Host.h"
#include "hosts/window/WindowHost.h"

namespace cantoplex {

// Whether a desktop window can be opened here (a display is reachable).
bool WindowDisplayAvailable();

// Opens the window, runs the program in it and closes it; the program's
// status, or 2 when no window could be opened. A note about missing sound,
// and what the program had to tell, go to standard error after the window
// has closed.
int RunInWindow(const WindowOptions& options, const std::function<int(Host&)>& runProgram);

}  // namespace cantoplex
