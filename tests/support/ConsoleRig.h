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
#include "hosts/script/ScriptHost.h"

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
    try {
      body(console);
      returned = true;
      console.Terminate();
    } catch (const ProgramEnd& end) {
      return returned ? -1 : end.status;
    }
    return -1;
  }

  std::string Row(int row) const {
    std::string text;
    for (int column = 1; column <= Screen::Columns; ++column) {
      text += static_cast<char>(console.GetScreen().CharacterAt(row, column));
    }
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }

  double Seconds() { return SamplesToSeconds(host.Now()); }

  ScriptHost host;
  Console console;
};

// A fresh folder for a test's files, removed afterwards.
struct TempFolder {
  TempFolder() {
    path = std::filesystem::temp_directory_path() /
           ("cantoplex-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
    std::filesystem::create_directories(path);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::string File(const std::string& name) const { return (path / name).string(); }
  static int& counter() {
    static int next = 0;
    return next;
  }
  std::filesystem::path path;
};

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
