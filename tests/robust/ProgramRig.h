#pragma once

#include <string>
#include <string_view>

#include "console/Console.h"
#include "console/FileSystem.h"
#include "console/Keyboard.h"
#include "console/Screen.h"
#include "hosts/script/ScriptHost.h"

namespace cantoplex::testing {

// The whole program, from start-up to its end, run by a key script on the
// virtual clock over the given file system, with the given folder as its
// drive: what the script host does for cantoplex --script, in-process.
class ProgramRig {
 public:
  ProgramRig(std::string_view script, FileSystem& fileSystem, const std::string& folder);

  // The status the program ended with.
  int Run();

  // The text of a screen row, trailing blanks cut.
  std::string Row(int row) const;
  int Mode() const { return console_.GetScreen().Mode(); }
  Keyboard& GetKeyboard() { return console_.GetKeyboard(); }

 private:
  ScriptHost host_;
  Console console_;
};

// A music file as Create File writes it, with `notes` notes of 262 Hz.
std::string CreatedMusicFile(std::string_view name, int notes);

}  // namespace cantoplex::testing
