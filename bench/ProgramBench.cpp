// How fast the program runs in the script host: from nothing to the first
// main menu, and a whole session that records a 750-note tune, plays it and
// edits it. The script host's clock is virtual, so the session's tune (about
// five minutes of sound) takes only as long as the program computes.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "console/Console.h"
#include "console/Errors.h"
#include "console/FileSystem.h"
#include "console/ForwardingHost.h"
#include "hosts/script/ScriptHost.h"
#include "program/RunProgram.h"

namespace cantoplex {
namespace {

using Clock = std::chrono::steady_clock;

class BenchFolder {
 public:
  BenchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "cantoplex-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~BenchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// Passes everything on to the script host and notes when the program first
// waits for a key: the main menu is then on the screen, asking for a choice.
class FirstKeyWatch final : public ForwardingHost {
 public:
  using ForwardingHost::ForwardingHost;
  Clock::time_point firstKeyWait{};

  WaitResult Wait(WaitReason reason, SampleTime deadline) override {
    if (reason == WaitReason::Key && firstKeyWait == Clock::time_point{}) firstKeyWait = Clock::now();
    return ForwardingHost::Wait(reason, deadline);
  }
};

void StartUpToMainMenu(benchmark::State& state) {
  const BenchFolder folder;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    ScriptHost host({}, {});
    FirstKeyWatch watch(host);
    Console console(watch, SystemFileSystem(), folder.Path());
    RunProgram(console);
    state.SetIterationTime(std::chrono::duration<double>(watch.firstKeyWait - start).count());
  }
}
BENCHMARK(StartUpToMainMenu)->UseManualTime()->Unit(benchmark::kMillisecond);

// Records 750 notes into TUNE.SND, plays them, then edits the fifth note's
// duration, sounds it, saves and quits. Waits keep the steps apart, as a
// user's pauses would: 750 notes of 20 hundredths take 150 seconds to sound.
std::string SessionScript() {
  constexpr std::string_view NoteKeys = "qwertyu2356";
  std::string notes;
  for (std::size_t i = 0; i < 750; ++i) notes += NoteKeys[i % NoteKeys.size()];
  std::string script = "type 1\nkey Enter\ntype TUNE\nkey Enter\ntype " + notes + "z\nwait 200\n";
  script += "type 2\nkey Enter\ntype TUNE\nkey Enter\nwait 200\n";
  script += "type 3\nkey Enter\ntype TUNE\nkey Enter\nwait 1\n";
  for (int note = 1; note < 5; ++note) script += "key KP2\nwait 0.5\n";
  script +=
      "key KP6\nwait 0.5\nkey Enter\ntype 35\nkey Enter\nwait 0.5\ntype p\nwait 3\ntype s\nwait 1\ntype 4\nkey Enter\n";
  return script;
}

// Whether the session saved what it should: the header, 750 notes, and the
// fifth (392 Hz, the fifth key) with the duration typed in the Editor.
bool SavedAsEdited(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  constexpr std::size_t HeaderLines = 7;
  return lines.size() == HeaderLines + 750 && lines[HeaderLines + 4] == "392, 35\r";
}

void RecordPlayEditSession750(benchmark::State& state) {
  const BenchFolder folder;
  const std::vector<ScriptLine> lines = ParseScript(SessionScript());
  double virtualSeconds = 0;
  for (auto _ : state) {
    ScriptHost host(lines, {});
    Console console(host, SystemFileSystem(), folder.Path());
    if (RunProgram(console) != 0) state.SkipWithError("the session did not end normally");
    virtualSeconds = SamplesToSeconds(host.Now());
  }
  if (!SavedAsEdited(folder.Path() + "/TUNE.SND")) state.SkipWithError("the session did not save the edited tune");
  state.counters["virtual_s"] = virtualSeconds;
  state.counters["speedup"] =
      benchmark::Counter(virtualSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(RecordPlayEditSession750)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cantoplex
