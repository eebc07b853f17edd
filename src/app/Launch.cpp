/*
 * Carries out a parsed command line and gives the exit status. Render and import go straight to
 * their converters; otherwise the program runs on a console in a script host or a live one. Both
 * kinds of host end up in RunProgramIn, which the live hosts receive as a function to call.
 */
#include "app/Launch.h"

#include "convert/Import.h"
#include "convert/Render.h"
#include <fstream>
#include <iostream>
#include <sstream>

#include "console/Console.h"
#include "console/Errors.h"
#include "hosts/loader/LiveHostsLoader.h"
#include "hosts/script/ScriptHost.h"
#include "program/RunProgram.h"

namespace cantoplex {
namespace {

// Runs the program to its end in the host; the status it ended with.
int RunProgramIn(Host& host) {
  Console console(host);
  return RunProgram(console);
}

// Gives 2 when the script cannot be read, parsed or brought to an end. Otherwise it gives the
// program's own status, adjusted for outputs that failed.
int RunScript(const CommandLine& line) {
  std::ifstream in(line.scriptPath, std::ios::binary);
  if (!in) {
    std::cerr << "cantoplex: cannot read the script " << line.scriptPath << "\n";
    return 2;
  }
  std::stringstream text;
  // An empty script sets the stream's fail bit here, but str() still gives an empty text to parse.
  text << in.rdbuf();
  std::vector<ScriptLine> lines;
  try {
    lines = ParseScript(text.str());
  } catch (const ScriptParseError& error) {
    std::cerr << "cantoplex: " << line.scriptPath << ":" << error.lineNumber << ": " << error.message << "\n";
    return 2;
  }
  ScriptOptions options;
  options.screenPath = line.screenPath;
  options.wavPath = line.wavPath;
  options.tonesPath = line.tonesPath;
  ScriptHost host(std::move(lines), options);
  int status = 0;
  try {
    status = RunProgramIn(host);
  } catch (const ScriptRunaway& runaway) {
    std::cerr << runaway.message << "\n";
    return 2;
  }
  for (const std::string& told : host.Told()) std::cerr << told << "\n";
  for (const std::string& error : host.OutputErrors()) {
    std::cerr << "cantoplex: " << error << "\n";
    // A failed output turns success into 1 but never hides the program's own failure: 0 becomes 1,
    // while 3 stays 3.
    status = status == 0 ? 1 : status;
  }
  return status;
}

}  // namespace

int Launch(const CommandLine& line) {
  const auto live = [&line](LiveHostChoice choice) {
    return RunInLiveHost({choice, line.pixelExact, line.verbose, line.keyboard, line.palette}, RunProgramIn);
  };
  // The command is decided before the host; ParseCommandLine lets no host stand beside render or
  // import.
  switch (line.command) {
    case Command::Render: return RenderMusicFile(line.renderInput, line.renderOutput, RenderOptions{line.trim});
    case Command::Import: return ImportMidiFile(line.importInput, line.importOutput, line.importTrack);
    case Command::RunProgram: break;
  }
  switch (line.host) {
    case HostKind::Script: return RunScript(line);
    case HostKind::Terminal: return live(LiveHostChoice::Terminal);
    case HostKind::Window: return live(LiveHostChoice::Window);
    case HostKind::Automatic:
    default: return live(LiveHostChoice::Automatic);
  }
}

}  // namespace cantoplex
