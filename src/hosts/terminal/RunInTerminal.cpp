#include "hosts/terminal/RunInTerminal.h"

#include <clocale>
#include <cstring>
#include <iostream>
#include <string>
#include <langinfo.h>
#include <unistd.h>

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

int RunInTerminal(bool verbose, const std::function<int(Host&)>& runProgram) {
  UseUtf8Characters();
  int status = 0;
  std::string notes;
  try {
    TerminalHost host;
    status = runProgram(host);
    // Told once the terminal is back, where the shell shows it.
    if (verbose) notes += "cantoplex: " + host.AudioDescription() + "\n";
    if (const std::string silence = host.SilenceNote(); !silence.empty()) notes += silence + "\n";
    for (const std::string& told : host.Told()) notes += told + "\n";
  } catch (const TerminalUnavailable& error) {
    std::cerr << "cantoplex: cannot use the terminal: " << error.message << "\n";
    return 2;
  } catch (...) {
    // Caught here so that the host, and with it the terminal, is put back
    // before the error goes on: an exception nobody catches would end the
    // process without unwinding.
    throw;
  }
  std::cerr << notes;
  return status;
}

}  // namespace cantoplex
