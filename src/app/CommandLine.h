#pragma once

#include <optional>
#include <string>
#include <vector>

#include "hosts/shared/LiveHosts.h"

namespace cantoplex {

// What is asked for: the program, in a host, or one of the commands that
// turn music files into other files and back, which need no host.
enum class Command { RunProgram, Render, Import };

// Where the program runs.
enum class HostKind { Automatic, Window, Terminal, Script };

// How the program is to run. The program itself reads nothing from the
// command line; these only choose the host and its outputs, or one of the
// commands.
struct CommandLine {
  Command command = Command::RunProgram;
  HostKind host = HostKind::Automatic;
  std::string scriptPath;
  std::string screenPath;
  std::string wavPath;
  std::string tonesPath;
  std::string renderInput;
  std::string renderOutput;
  bool trim = false;  // render: without Play File's closing silence
  std::string importInput;
  std::string importOutput;
  std::optional<int> importTrack;  // counted from 1; none for every track
  bool pixelExact = false;
  KeyReading keyboard = KeyReading::LayoutCharacters;
  ColourSet palette = ColourSet::Pc;
  bool verbose = false;
  bool help = false;
  bool version = false;
};

struct CommandLineError {
  std::string message;
};

// Throws CommandLineError with a one-line message.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

std::string UsageText();

}  // namespace cantoplex
