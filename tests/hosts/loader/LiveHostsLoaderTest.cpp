// The live hosts are a module of their own: the commands that need no
// window or terminal start without the libraries behind them, and a
// missing or broken module is said in one line.

#include "hosts/loader/LiveHostsLoader.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "console/TempFolder.h"

namespace cantoplex {
namespace {

struct Finished {
  int status = -1;
  std::string errors;
};

// Runs the program in the folder with the arguments (already quoted where
// they need it), input from nowhere, standard error kept.
Finished RunIn(const std::string& program, const TempFolder& folder, const std::string& arguments,
               const std::string& environment = "") {
  const std::string command = "cd '" + folder.Path().string() + "' && " + environment + " '" + program + "' " +
                              arguments + " </dev/null >/dev/null 2>errors.txt";
  const int result = std::system(command.c_str());
  return {WIFEXITED(result) ? WEXITSTATUS(result) : -1, folder.Bytes("errors.txt")};
}

// The libraries the dynamic loader started, from its own report.
std::vector<std::string> LoadedLibraries(const std::string& report) {
  std::vector<std::string> libraries;
  std::istringstream lines(report);
  constexpr std::string_view Mark = "calling init: ";
  for (std::string line; std::getline(lines, line);) {
    if (const auto at = line.find(Mark); at != std::string::npos) libraries.push_back(line.substr(at + Mark.size()));
  }
  return libraries;
}

TEST(LightStartTest, CommandsWithoutAWindowOrTerminalLoadNoDisplayOrAudioLibrary) {
  TempFolder folder;
  folder.Put("script.txt", "type 4\nkey Enter\n");
  folder.Put("TUNE.SND", "; a tune\r\n440,  20\r\n");
  const char* const commands[] = {"--help", "--version", "--script script.txt --wav out.wav --screen out.png",
                                  "render TUNE.SND tune.wav"};
  const char* const heavy[] = {"libSDL2",   "libX11",   "libxcb",     "libwayland",
                               "libasound", "libpulse", "libncurses", LiveHostsModuleFile};
  for (const char* arguments : commands) {
    SCOPED_TRACE(arguments);
    const Finished run = RunIn(CANTOPLEX_BINARY, folder, arguments, "LD_DEBUG=libs");
    EXPECT_EQ(run.status, 0);
    const std::vector<std::string> libraries = LoadedLibraries(run.errors);
    ASSERT_FALSE(libraries.empty()) << "the dynamic loader reported nothing:\n" << run.errors;
    for (const std::string& library : libraries) {
      for (const char* name : heavy) EXPECT_EQ(library.find(name), std::string::npos) << library;
    }
  }
}

// Without its module, the program says so for a window or a terminal and
// ends with status 2; the module is never taken from the working folder.
TEST(LiveHostsLoaderTest, AMissingOrBrokenModuleIsOneLineAndStatusTwo) {
  const struct {
    const char* module;  // what lies beside the program, if anything
    const char* said;
  } cases[] = {
      {nullptr, "cannot find the window and terminal hosts"},
      {"not a library", "cannot load the window and terminal hosts"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.said);
    TempFolder folder;
    folder.MakeFolder("bin");
    const std::string program = folder / "bin/cantoplex";
    std::filesystem::copy_file(CANTOPLEX_BINARY, program);
    if (c.module != nullptr) folder.Put(std::string("bin/") + LiveHostsModuleFile, c.module);
    // A module beside the working folder does not count.
    std::filesystem::copy_file(std::filesystem::path(CANTOPLEX_BINARY).parent_path() / LiveHostsModuleFile,
                               folder / LiveHostsModuleFile);
    for (const char* host : {"--window", "--terminal", ""}) {
      SCOPED_TRACE(host);
      const Finished run = RunIn(program, folder, host);
      EXPECT_EQ(run.status, 2);
      EXPECT_NE(run.errors.find(c.said), std::string::npos) << run.errors;
      EXPECT_EQ(run.errors.find('\n'), run.errors.size() - 1) << run.errors;
      // A module not found is looked for beside the program, and the message says where.
      if (c.module == nullptr) {
        EXPECT_NE(run.errors.find(folder / "bin"), std::string::npos) << run.errors;
      }
    }
  }
}

}  // namespace
}  // namespace cantoplex
