/*
 * Holds every include line in the .h and .cpp files under src/ to a fixed order of folders.
 * ProblemsUnder walks the tree and hands each line to IncludeProblem, which turns the file and the
 * header into folders with FolderOf and looks them up in the tables of Allowed and
 * OutsideLibraries. One test runs this over the real sources, the other feeds in single lines with
 * known answers, so the rules are checked without files. A new top folder under src/ needs its own
 * entry in Allowed before its files can include project headers.
 */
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
// sees itself and the folders it lists. The flows do not see each other,
// nothing below app/ sees the program that composes them, and a host never
// sees another host: only what the hosts share (shared/, live/). A folder's
// private/ part belongs to the folder.
using FolderSet = std::set<std::string>;

// Works on its own copy of the first set, so the shared sets below stay as they are when entries
// are built from them.
FolderSet With(FolderSet folders, const FolderSet& more) {
  folders.insert(more.begin(), more.end());
  return folders;
}

// The lists are not followed from one folder to the next: music names console itself, although
// shell, which it also names, lists console too. A folder left out of a list is therefore out of
// reach even when a listed folder may see it.
const std::map<std::string, FolderSet>& Allowed() {
  static const FolderSet flows{"console", "shell", "music", "recorder", "player", "editor"};
  static const FolderSet program = With(flows, {"program"});
  static const FolderSet liveHost{"console", "sound", "hosts/shared", "hosts/live"};
  static const FolderSet convert{"console", "shell", "music", "player", "editor", "sound", "output", "midi", "convert"};
  static const std::map<std::string, FolderSet> allowed{
      {"console", {"console"}},
      {"shell", {"console", "shell"}},
      {"music", {"console", "shell", "music"}},
      {"recorder", {"console", "shell", "music", "recorder"}},
      {"player", {"console", "shell", "music", "player"}},
      {"editor", {"console", "shell", "music", "editor"}},
      {"program", program},
      {"sound", {"console", "sound"}},
      {"output", {"console", "sound", "output"}},
      {"midi", {"console", "sound", "midi"}},
      {"hosts/shared", {"console", "hosts/shared"}},
      {"hosts/live", liveHost},
      {"hosts/window", With(liveHost, {"hosts/window"})},
      {"hosts/terminal", With(liveHost, {"hosts/terminal"})},
      {"hosts/module", With(liveHost, {"hosts/window", "hosts/terminal", "hosts/module"})},
      {"hosts/loader", {"console", "hosts/shared", "hosts/loader"}},
      {"hosts/script", {"console", "sound", "output", "hosts/script"}},
      {"hosts/web", {"console", "sound", "hosts/shared", "hosts/web"}},
      {"convert", convert},
      {"app", With(With(program, convert), {"hosts/shared", "hosts/script", "hosts/loader", "app"})},
      {"app/web", With(program, {"hosts/shared", "hosts/web", "app/web"})},
      {"", {"app"}},  // main.cpp
  };
  return allowed;
}

// The libraries of the outside world, each seen only in the folders that
// meet it.
struct OutsideLibrary {
  std::regex header;
  FolderSet folders;
};

// Each pattern fits the beginning of a header's name in angle brackets, so <SDL covers <SDL.h> and
// <SDL_ttf.h> alike. The folders must match exactly: hosts/module may include headers of
// hosts/window, but not SDL itself.
const std::vector<OutsideLibrary>& OutsideLibraries() {
  static const std::vector<OutsideLibrary> libraries{
      {std::regex(R"(^\s*#\s*include\s*<SDL)"), {"hosts/live", "hosts/window", "hosts/terminal"}},
      {std::regex(R"(^\s*#\s*include\s*<X11/)"), {"hosts/window"}},
      {std::regex(R"(^\s*#\s*include\s*<(n?curses|ncursesw/))"), {"hosts/terminal"}},
      {std::regex(R"(^\s*#\s*include\s*<png)"), {"output"}},
      {std::regex(R"(^\s*#\s*include\s*<sndfile)"), {"output"}},
      {std::regex(R"(^\s*#\s*include\s*<smf)"), {"midi"}},
      {std::regex(R"(^\s*#\s*include\s*<emscripten)"), {"hosts/web", "app/web"}},
  };
  return libraries;
}

// The folder of the order that a path inside src/ (a file or an included
// header) belongs to: the deepest one the order knows.
std::string FolderOf(const std::string& path) {
  // Cuts the path at its last slash until what is left is a known folder. "app/web/WebMain.cpp"
  // gives app/web before app is tried, and "console/private/Runtime.h" passes console/private,
  // which is not known, and ends at console. A path with no known folder gives the empty name, the
  // same as a file directly in src/.
  std::string folder = path;
  for (;;) {
    const auto slash = folder.rfind('/');
    if (slash == std::string::npos) return "";
    folder.resize(slash);
    if (Allowed().contains(folder)) return folder;
  }
}

std::string Named(const std::string& folder) { return folder.empty() ? std::string("main.cpp") : folder + "/"; }

// What is wrong with one include line of the file at `from` (a path inside
// src/), or nothing.
std::optional<std::string> IncludeProblem(const std::string& from, const std::string& line) {
  const std::string folder = FolderOf(from);
  for (const OutsideLibrary& library : OutsideLibraries()) {
    // Libraries come first, because their angle-bracket includes do not match the quoted pattern
    // below and would pass there unseen.
    if (std::regex_search(line, library.header) && !library.folders.contains(folder)) {
      std::string where;
      for (const std::string& allowed : library.folders) where += (where.empty() ? "" : ", ") + allowed + "/";
      return Named(folder) + " may not include that library's header, only " + where + " may";
    }
  }
  // The raw string needs the delimiter re, since the pattern itself holds a parenthesis followed
  // by a quote, which would end a plain one.
  static const std::regex quoted(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::smatch match;
  // Ordinary code, comments that mention an include, and headers of the standard library leave
  // here without a problem.
  if (!std::regex_search(line, match, quoted)) return std::nullopt;
  const std::string included = match[1];
  const std::string target = FolderOf(included);
  // An empty folder means either a file directly in src/ or one in an unknown folder, and the
  // slash tells them apart. Without this check the unknown one would be judged by the rules for
  // main.cpp.
  if (folder.empty() && from.find('/') != std::string::npos)
    return "src/" + from + " is in no folder of the known order";
  // The lookup cannot fail, as FolderOf gives only known folders or the empty name, which has an
  // entry too. No list holds the empty name, so a header written without its folder, such as
  // "Runtime.h", is refused even beside the file that includes it.
  if (!Allowed().at(folder).contains(target)) return Named(folder) + " may not include " + included;
  // The order alone would let shell/StatusLine.cpp include "console/private/Runtime.h", since
  // shell may see console. Only files whose folder is console, those in console/private/ among
  // them, get past this.
  if (included.find("/private/") != std::string::npos && !included.starts_with(folder + "/private/")) {
    return included + " is its folder's own; use the folder's public headers";
  }
  return std::nullopt;
}

std::vector<std::string> ProblemsUnder(const fs::path& root) {
  std::vector<std::string> problems;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
    // FolderOf cuts at forward slashes, so the path is put in that form whatever the system uses.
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

// All the problems go into one message, so a single run shows everything there is to mend.
TEST(IncludeOrder, EveryIncludeUnderSrcPointsDownTheOrder) {
  const std::vector<std::string> problems = ProblemsUnder(fs::path(CANTOPLEX_SOURCE_DIR) / "src");
  std::string report;
  for (const std::string& problem : problems) report += problem + "\n";
  EXPECT_TRUE(problems.empty()) << report;
}

// The paths need not exist, as only their text is judged. The last field tells whether the include
// is allowed, and many lines have a counterpart pointing the other way, so a rule that lets
// through too much fails as surely as one that is too strict.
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
      {"console/private/Runtime.cpp", "#include \"console/private/Machine.h\"", true},
      {"hosts/script/ScriptHost.cpp", "#include \"shell/Colours.h\"", false},
      {"hosts/window/WindowHost.h", "#include <SDL.h>", true},
      {"console/Screen.cpp", "#include <png.h>", false},
      {"sound/Synth.cpp", "#include \"console/Clock.h\"", true},
      {"sound/Synth.cpp", "#include \"hosts/live/AudioOutput.h\"", false},
      {"hosts/live/LiveHost.cpp", "#include \"hosts/terminal/TerminalHost.h\"", false},
      {"hosts/window/WindowHost.cpp", "#include \"hosts/live/LiveHost.h\"", true},
      {"hosts/window/WindowKeys.cpp", "#include \"hosts/shared/KeypadStandIn.h\"", true},
      {"hosts/terminal/TerminalKeys.cpp", "#include \"hosts/window/WindowKeys.h\"", false},
      {"hosts/script/ScriptHost.cpp", "#include \"output/ScreenFiles.h\"", true},
      {"hosts/web/WebHost.cpp", "#include \"hosts/script/Script.h\"", false},
      {"midi/MidiFileReader.cpp", "#include <smf.h>", true},
      {"output/PngWriter.cpp", "#include <smf.h>", false},
      {"convert/Render.cpp", "#include \"hosts/script/ScriptHost.h\"", false},
      {"convert/Import.cpp", "#include \"midi/MidiFileReader.h\"", true},
      {"midi/MidiFileWriter.cpp", "#include \"convert/Import.h\"", false},
      {"app/web/WebMain.cpp", "#include \"hosts/web/WebHost.h\"", true},
      {"app/Launch.cpp", "#include \"hosts/web/WebHost.h\"", false},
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
