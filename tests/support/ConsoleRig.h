#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>
#include <unistd.h>

#include "console/Console.h"
#include "console/Errors.h"
#include "console/Keyboard.h"
#include "console/Screen.h"
#include "console/TempFolder.h"
#include "hosts/script/ScriptHost.h"
#include "support/ScreenRows.h"

namespace cantoplex::testing {

// A console driven by a key script on the virtual clock, for tests.
struct ConsoleRig {
  explicit ConsoleRig(std::string_view script, ScriptOptions options = {})
      : host(ParseScript(script), std::move(options)), console(host) {}

  // Runs the body until the program ends; the status it ended with, or -1
  // when the body returned (the program is then ended as Terminate does, so
  // every output is complete).
  int Run(const std::function<void(Console&)>& body) {
    bool returned = false;
    const int status = console.Run([&] {
      body(console);
      returned = true;
    });
    return returned ? -1 : status;
  }

  std::string Row(int row) const { return testing::Row(console.GetScreen(), row); }

  double Seconds() { return SamplesToSeconds(host.Now()); }

  ScriptHost host;
  Console console;
};

using cantoplex::TempFolder;

inline std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void WriteWholeFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

}  // namespace cantoplex::testing
