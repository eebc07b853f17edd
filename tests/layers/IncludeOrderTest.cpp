#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace cantoplex {
namespace {

namespace fs = std::filesystem;

// The folders of src/ in the order they may depend on each other: each one
// sees itself and the folders it lists. The flows do not see each other, and
// nothing below app/ sees the program that composes them.
const std::map<std::string, std::set<std::string>>& Allowed() {
  static const std::map<std::string, std::set<std::string>> allowed{
      {"console", {"console"}},
      {"shell", {"console", "shell"}},
      {"music", {"console", "shell", "music"}},
      {"recorder", {"console", "shell", "music", "recorder"}},
      {"player", {"console", "shell", "music", "player"}},
      {"editor", {"console", "shell", "music", "editor"}},
      {"program", {"console", "shell", "music", "recorder", "player", "editor", "program"}},
      {"sound", {"console", "sound"}},
      {"hosts", {"console", "sound", "hosts"}},
      {"app", {"console", "shell", "music", "recorder", "player", "editor", "program", "sound", "hosts", "app"}},
      {"", {"app"}},  // main.cpp
  };
  return allowed;
}

// The libraries of the outside world, seen only where the program meets it.
const std::regex& OutsideLibraryHeader() {
  static const std::regex header(R"(^\s*#\s*include\s*<(SDL|X11/|curses|ncurses|png|emscripten|sndfile|smf))");
  return header;
}

std::string FolderOf(const std::string& path) {
  const auto slash = path.find('/');
  return slash == std::string::npos ? "" : path.substr(0, slash);
}

// What is wrong with one include line of the file at `from` (a path inside
// src/), or nothing.
std::optional<std::string> IncludeProblem(const std::string& from, const std::string& line) {
  const std::string folder = FolderOf(from);
  if (std::regex_search(line, OutsideLibraryHeader()) && folder != "hosts" && folder != "app") {
    return folder + "/ may not include an outside library's header, only hosts/ and app/ may";
  }
  static const std::regex quoted(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::smatch match;
  if (!std::regex_search(line, match, quoted)) return std::nullopt;
  const std::string included = match[1];
  const std::string target = FolderOf(included);
  const auto rule = Allowed().find(folder);
  if (rule == Allowed().end()) return "src/" + folder + "/ is not a folder of the known order";
  if (!rule->second.contains(target)) {
    return (folder.empty() ? std::string("main.cpp") : folder + "/") + " may not include " + included;
  }
  if (included.starts_with("console/private/") && folder != "console") {
    return included + " is the console's own; use console/Console.h";
  }
  return std::nullopt;
}

std::vector<std::string> ProblemsUnder(const fs::path& root) {
  std::vector<std::string> problems;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
    const std::string from = fs::relative(entry.path(), root).generic_string();
    std::ifstream in(entry.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      if (auto problem = IncludeProblem(from, line)) {
        problems.push_back("src/" + from + ":" + std::to_string(number) + ": " + *problem + "\n    " + line);
      }
    }
  }
  std::sort(problems.begin(), problems.end());
  return problems;
}

TEST(IncludeOrder, EveryIncludeUnderSrcPointsDownTheOrder) {
  const std::vector<std::string> problems = ProblemsUnder(fs::path(CANTOPLEX_SOURCE_DIR) / "src");
  std::string report;
  for (const std::string& problem : problems) report += problem + "\n";
  EXPECT_TRUE(problems.empty()) << report;
}

TEST(IncludeOrder, TellsWhatPointsTheWrongWay) {
  const struct {
    const char* from;
    const char* line;
    bool allowed;
  } cases[] = {
      {"music/FileNamePrompt.cpp", "#include \"shell/Colours.h\"", true},
      {"shell/Banner.h", "#include \"music/NoteTable.h\"", false},
      {"recorder/RecordNotes.cpp", "#include \"player/PlayerTone.h\"", false},
      {"editor/EditTable.h", "#include \"program/Program.h\"", false},
      {"program/MainMenu.cpp", "#include \"editor/EditMusicFile.h\"", true},
      {"console/Console.cpp", "#include \"console/private/Runtime.h\"", true},
      {"shell/StatusLine.cpp", "#include \"console/private/Runtime.h\"", false},
      {"hosts/script/ScriptHost.cpp", "#include \"shell/Colours.h\"", false},
      {"hosts/window/WindowHost.h", "#include <SDL.h>", true},
      {"console/Screen.cpp", "#include <png.h>", false},
      {"sound/Synth.cpp", "#include \"console/Clock.h\"", true},
      {"sound/Synth.cpp", "#include \"hosts/live/AudioOutput.h\"", false},
      {"main.cpp", "#include \"app/Launch.h\"", true},
      {"main.cpp", "#include \"console/Console.h\"", false},
      {"shell/Banner.cpp", "#include <string>", true},
      {"shell/Banner.cpp", "// #include is only a word here", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(!IncludeProblem(c.from, c.line).has_value(), c.allowed) << c.from << ": " << c.line;
  }
}

}  // namespace
}  // namespace cantoplex
