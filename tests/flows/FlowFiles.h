#pragma once

#include <string>

#include "music/MusicFileWriter.h"

namespace cantoplex::testing {

// A music file's bytes: the header the program writes for the name, then
// the given data lines, each ended by CR LF.
inline std::string MusicFile(const std::string& name, std::initializer_list<const char*> lines) {
  std::string bytes;
  for (const std::string& line : MusicHeaderLines(name)) bytes += line + "\r\n";
  for (const char* line : lines) bytes += std::string(line) + "\r\n";
  return bytes;
}

}  // namespace cantoplex::testing
