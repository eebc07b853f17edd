// Chooses how the program runs (a desktop window, a terminal, a key script,
// or the render command) and runs it. The program reads nothing else from
// the command line.

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/Version.h"
#include "app/CommandLine.h"
#include "app/Launch.h"

int main(int argc, char** argv) {
  using namespace cantoplex;
  CommandLine line;
  try {
    line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const CommandLineError& error) {
    std::cerr << "cantoplex: " << error.message << "\n";
    return 2;
  }
  if (line.help) {
    std::cout << UsageText();
    return 0;
  }
  if (line.version) {
    std::cout << "cantoplex " << ProgramVersion() << "\n";
    return 0;
  }
  return Launch(line);
}
