#pragma once

#include <optional>
#include <string>
#include <vector>

#include "hosts/shared/LiveHosts.h"

namespace cantoplex {

enum class HostKind { Automatic, Window, Terminal, Script, Render, Import };

// How the program is to run. The program itself reads nothing from the
// command line; these only choose the host and its outputs, or one of the
// commands that turn music files into other files and back.
struct CommandLine {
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
