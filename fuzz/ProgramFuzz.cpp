// The whole program, run through the script host on random key scripts, in
// a fresh folder that holds a few music files. A run may end only as the
// program ends: the script running out (status 0), Quit or F10, the error
// screen, or a break; each of those ends with status 0. The only other
// legitimate end is the script host's guard against a run whose clock goes
// more than an hour past its last line, and that only when the program
// itself waited for a tone that long (a duration of up to 65535 ticks
// typed in the Editor sounds for an hour). Afterwards no fatal report is on
// the screen, an error screen shows a number random keys can cause, and no
// half-written file is left behind.
//
// With CANTOPLEX_FUZZ_SHOW_SCRIPT set, each input's script is printed, so a
// finding can be replayed with cantoplex --script.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "console/Console.h"
#include "console/Errors.h"
#include "console/FileSystem.h"
#include "console/Screen.h"
#include "hosts/script/Script.h"
#include "hosts/script/ScriptHost.h"
#include "program/RunProgram.h"
#include "support/FuzzFolder.h"
#include "support/KeyScript.h"
#include "support/Require.h"
#include "support/WitnessHost.h"

namespace cantoplex::fuzz {
namespace {

// The error numbers that keys alone can bring to the error screen here:
// a tone Tone refuses (5), a name with a forbidden character (64), a name
// that climbs out of the folder or passes through a file (76) and a name
// that names a folder (75).
const std::set<int> ErrorsKeysCanCause = {5, 64, 75, 76};

std::string Row(const Screen& screen, int row) {
  std::string text;
  for (int column = 1; column <= Screen::Columns; ++column) text += static_cast<char>(screen.CharacterAt(row, column));
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

// An end because of an error shows it and says so in its status; every
// other end has status 0.
void CheckEnd(const Screen& screen, int status) {
  for (int row = 1; row <= Screen::Rows; ++row) {
    Require(Row(screen, row).find("module CANTOPLEX") == std::string::npos,
            "no error reaches the console's own report: " + Row(screen, row));
  }
  const std::string first = Row(screen, 1);
  const bool errorScreen = screen.Mode() == 0 && first.rfind("Error :", 0) == 0;
  if (errorScreen) {
    const int number = std::atoi(first.c_str() + 7);
    Require(ErrorsKeysCanCause.contains(number), "an error keys can cause: " + first);
    Require(Row(screen, 2) == "Attempting to return to dos...", "the error screen's second row");
  }
  Require(status == (errorScreen ? 1 : 0), "the status is 1 after the error screen and 0 otherwise");
}

void RunScript(const std::string& script) {
  std::vector<ScriptLine> lines;
  try {
    lines = ParseScript(script);
  } catch (const ScriptParseError& error) {
    Require(false, "the generated script is valid: " + error.message);
  }
  const FuzzFolder folder;
  ScriptHost scriptHost(lines, {});
  WitnessHost host(scriptHost, lines);
  {
    Console console(host, SystemFileSystem(), folder.Path());
    try {
      CheckEnd(console.GetScreen(), RunProgram(console));
    } catch (const ScriptRunaway&) {
      Require(host.AwaitedToneBeyondLimit(), "the clock ran away only on a tone the program waited for");
    }
  }
  Require(folder.HiddenEntries().empty(), "no half-written file is left behind");
}

}  // namespace
}  // namespace cantoplex::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string script = cantoplex::fuzz::KeyScriptFromBytes({data, size});
  if (std::getenv("CANTOPLEX_FUZZ_SHOW_SCRIPT")) std::fprintf(stderr, "---- script\n%s----\n", script.c_str());
  cantoplex::fuzz::RunScript(script);
  return 0;
}
