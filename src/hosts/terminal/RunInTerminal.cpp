#include "hosts/terminal/RunInTerminal.h"

#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstring>

#include "hosts/live/RunLive.h"
#include "hosts/terminal/TerminalHost.h"

namespace cantoplex {
namespace {

// ncurses reads wide characters in the character set of LC_CTYPE. Only that
// category is taken from the environment: the others would change how
// numbers are written. The pictures are sent as UTF-8, so a locale that is
// not UTF-8 is replaced by one that is, where the system has it.
void UseUtf8Characters() {
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

}  // namespace

bool StandardStreamsAreTerminal() { return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO); }

int RunInTerminal(const LiveRun& options, const std::function<int(Host&)>& runProgram) {
  UseUtf8Characters();
  return RunLive<TerminalHost>("cannot use the terminal", runProgram, AfterHandback(), options);
}

}  // namespace cantoplex
