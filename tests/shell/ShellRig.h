#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "console/Errors.h"
#include "console/FileSystem.h"
#include "shell/Program.h"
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

  // Runs the body until it returns or the program ends; true when it ended.
  bool Run(const std::function<void()>& body) {
    try {
      body();
    } catch (const ProgramEnd&) {
      return true;
    }
    return false;
  }

  std::string Row(int row) const {
    std::string text;
    for (int column = 1; column <= Screen::Columns; ++column) {
      text += static_cast<char>(console.GetScreen().CharacterAt(row, column));
    }
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }

  TempFolder folder;
  ScriptHost host;
  Console console;
  Program program;
};

}  // namespace cantoplex::testing
