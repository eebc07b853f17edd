// The entry of the live hosts' module: the one symbol the program looks up
// after loading it, with the revision of the interface it was built with.

#include <iostream>

#include "hosts/shared/LiveHosts.h"
#include "hosts/terminal/RunInTerminal.h"
#include "hosts/window/RunInWindow.h"

namespace cantoplex {
namespace {

int RunTerminal(const LiveRun& run, ProgramRunner runProgram) {
  if (run.keys == KeyReading::UsPositions) {
    // Said before the terminal is taken, so that it is there once it is given back.
    std::cerr << "cantoplex: --keyboard us works in the window only; the terminal reads the characters it is sent\n";
  }
  return RunInTerminal(run, runProgram);
}

int RunLiveHost(const LiveRun& run, ProgramRunner runProgram) {
  switch (run.choice) {
    case LiveHostChoice::Window:
      // Off screen the window would run for ever with nothing to see.
      if (WindowDisplayAvailable()) return RunInWindow(run, runProgram);
      std::cerr << "cantoplex: --window needs a display to show the window on (DISPLAY or WAYLAND_DISPLAY); "
                   "try --terminal\n";
      return 2;
    case LiveHostChoice::Terminal: return RunTerminal(run, runProgram);
    case LiveHostChoice::Automatic: break;
  }
  if (WindowDisplayAvailable()) return RunInWindow(run, runProgram);
  if (StandardStreamsAreTerminal()) return RunTerminal(run, runProgram);
  std::cerr << "cantoplex: no display can be opened and this is not a terminal; try --script (see --help)\n";
  return 2;
}

}  // namespace
}  // namespace cantoplex

extern "C" {
[[gnu::visibility("default")]] extern const int CantoplexLiveHostsRevision;
const int CantoplexLiveHostsRevision = cantoplex::LiveHostsRevision;

[[gnu::visibility("default")]] int CantoplexRunLiveHost(const cantoplex::LiveRun& run,
                                                        cantoplex::ProgramRunner runProgram) {
  return cantoplex::RunLiveHost(run, runProgram);
}
}
