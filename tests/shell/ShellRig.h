#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "console/Errors.h"
#include "console/FileSystem.h"
#include "console/Keyboard.h"
#include "console/Screen.h"
#include "program/Program.h"
#include "support/ScreenRows.h"
#include "support/ConsoleRig.h"

namespace cantoplex::testing {

// A console on a key script, started in a folder of its own, with a program
// context around it: for running pieces of the shell and the music data
// alone, with files where a test needs them.
struct ShellRig {
  explicit ShellRig(std::string_view script)
      : host(ParseScript(script), {}), console(host, SystemFileSystem(), folder.Path().string()), program(console) {}

  // Mode 9 with the light grey background, as start-up leaves the screen.
  void StartScreen() {
    console.SetScreenMode(9);
    console.SetColor(1, 7);
  }

  // Runs the body until it returns or the program ends; true when the
  // program ended before the body returned.
  bool Run(const std::function<void()>& body) {
    bool returned = false;
    console.Run([&] {
      body();
      returned = true;
    });
    return !returned;
  }

  std::string Row(int row) const { return testing::Row(console.GetScreen(), row); }

  TempFolder folder;
  ScriptHost host;
  Console console;
  Program program;
};

}  // namespace cantoplex::testing
