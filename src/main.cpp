// Chooses what runs (the program in a desktop window, a terminal or on a
// key script, or one of the commands render and import) and runs it. The
// program itself reads nothing from the command line.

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
