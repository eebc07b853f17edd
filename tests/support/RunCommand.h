#pragma once

#include <cstdlib>
#include <string>
#include <sys/wait.h>

#include "console/TempFolder.h"
#include "support/ConsoleRig.h"

namespace cantoplex::testing {

// What a run of the program from a shell gave: its exit status (-1 when it
// did not exit) and what it said on standard error.
struct CommandRun {
  int status = -1;
  std::string errors;
};

// Runs the program built here as a user would from a shell in the folder:
// `cantoplex ARGUMENTS` (shell words, redirections allowed), with `before`
// in front of it (an environment, another user). What it says on standard
// error is kept in the folder under errorsFile.
inline CommandRun RunCommand(const TempFolder& folder, const std::string& arguments,
                             const std::string& errorsFile = "command.err", const std::string& before = "") {
  const std::string command = "cd '" + folder.Path().string() + "' && " + before + " '" CANTOPLEX_BINARY "' " +
                              arguments + " 2>'" + errorsFile + "'";
  const int result = std::system(command.c_str());
  return {WIFEXITED(result) ? WEXITSTATUS(result) : -1, ReadWholeFile(folder.File(errorsFile))};
}

}  // namespace cantoplex::testing
