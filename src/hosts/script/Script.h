#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "console/Clock.h"
#include "console/KeyPress.h"

namespace cantoplex {

// One line of a key script, at its moment on the program clock.
struct ScriptLine {
  struct Keys {
    std::vector<KeyPress> presses;
  };
  struct ScreenDump {
    std::string path;
  };
  SampleTime moment = 0;
  std::variant<Keys, ScreenDump> action;
  int lineNumber = 0;
};

struct ScriptParseError {
  int lineNumber = 0;
  std::string message;
};

// Reads a key script: "type TEXT", "key NAME ...", "wait SECONDS" and
// "screen FILE"; blank lines and lines starting with '#' are skipped.
// Throws ScriptParseError.
std::vector<ScriptLine> ParseScript(std::string_view text);

// The press for one key name of a script: "Enter", "F5", "KP8", "Ctrl+C",
// "Alt+X", "Shift+F1", "Ctrl+Break", "a". Throws ScriptParseError.
KeyPress PressForKeyName(std::string_view name);

}  // namespace cantoplex
