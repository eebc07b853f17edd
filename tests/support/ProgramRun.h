#pragma once

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <vector>

#include "support/ConsoleRig.h"
#include "support/RunCommand.h"

namespace cantoplex::testing {

// The program binary run on a key script in a folder of its own, the way a
// user's script would run it. Screen files named in the script land in the
// same folder.
struct ProgramRun {
  explicit ProgramRun(std::string_view script, std::string_view screenFile = "end.txt")
      : ProgramRun({}, script, screenFile) {}

  // Files to find in the folder when the program starts.
  struct Fixture {
    std::string name;
    std::string bytes;
  };

  ProgramRun(const std::vector<Fixture>& files, std::string_view script, std::string_view screenFile = "end.txt") {
    for (const Fixture& file : files) {
      std::filesystem::create_directories(std::filesystem::path(folder.File(file.name)).parent_path());
      WriteWholeFile(folder.File(file.name), file.bytes);
    }
    WriteWholeFile(folder.File("script.txt"), script);
    const CommandRun run =
        RunCommand(folder, "--script script.txt --tones tones.log --screen " + std::string(screenFile), "stderr.txt");
    status = run.status;
    errors = run.errors;
    tones = ReadWholeFile(folder.File("tones.log"));
    if (screenFile.ends_with(".txt")) screen = Screen(std::string(screenFile));
  }

  std::string File(const std::string& name) const { return ReadWholeFile(folder.File(name)); }

  // The rows of a text screen file, 1 to 25, with trailing blanks cut; empty
  // when the file was never written.
  std::vector<std::string> Screen(const std::string& name) const {
    std::vector<std::string> rows;
    if (!std::filesystem::exists(folder.File(name))) return rows;
    std::istringstream text(ReadWholeFile(folder.File(name)));
    rows.push_back("");  // rows count from 1
    for (std::string row; std::getline(text, row);) rows.push_back(row);
    rows.resize(26);
    return rows;
  }

  TempFolder folder;
  int status = -1;
  std::string errors;
  std::string tones;  // the tone log: start, frequency, timer periods per line
  std::vector<std::string> screen;
};

// Repeats a piece of script, for keys that must reach the program one poll
// apart: presses of the same event key at one moment count as one.
inline std::string Repeat(std::string_view piece, int times) {
  std::string script;
  for (int i = 0; i < times; ++i) script += piece;
  return script;
}

}  // namespace cantoplex::testing
