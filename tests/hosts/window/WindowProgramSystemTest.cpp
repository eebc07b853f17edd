// The program in its window under a virtual X server, driven with xdotool
// as a person would, and compared with the script host doing the same.

#include <gtest/gtest.h>
#include <signal.h>

#include <sstream>
#include <thread>

#include "console/Clock.h"
#include "console/TempFolder.h"
#include "support/SampleAnalysis.h"
#include "hosts/window/XSession.h"

namespace cantoplex {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr int PictureWidth = 640;
constexpr int PictureHeight = 350;

// The keys of a short session, for xdotool and for the script host.
struct Step {
  std::vector<std::string> xdotool;  // one xdotool command
  std::string script;                // the same keys as script lines
};

const std::vector<Step> ToTheRecorder = {
    {{"type", "--delay", "30", "1"}, "type 1"},
    {{"key", "Return"}, "key Enter"},
    {{"type", "--delay", "30", "tune"}, "type tune"},
    {{"key", "Return"}, "key Enter"},
};
// F2 waits until the first notes have sounded: a function key acts at the
// next step, ahead of notes still typed ahead, so the moment it comes
// decides the octave of the notes around it.
const std::vector<Step> FiveNotesWithF2 = {
    {{"type", "--delay", "20", "qwe"}, "type qwe"},
    {{"sleep", "1"}, "wait 1"},
    {{"key", "F2"}, "key F2"},
    {{"type", "--delay", "20", "rt"}, "type rt"},
};
const std::vector<Step> EndAndPlay = {
    {{"type", "z"}, "type z"},
    {{"type", "--delay", "30", "2"}, "type 2"},
    {{"key", "Return"}, "key Enter"},
    {{"type", "--delay", "30", "tune"}, "type tune"},
    {{"key", "Return"}, "key Enter"},
};

std::string ScriptOf(const std::vector<Step>& steps) {
  std::string script;
  for (const Step& step : steps) script += step.script + "\n";
  return script;
}

// The same session through the script host: its screens, tones and file.
struct ScriptRun {
  TempFolder folder;
  int status = -1;
  std::string output;

  explicit ScriptRun(const std::string& script) {
    folder.Put("session.txt", script);
    ChildProcess run({CANTOPLEX_BINARY, "--script", "session.txt", "--tones", "tones.log"}, {}, folder.Path().string(),
                     folder / "output.txt");
    status = run.WaitForExit(seconds(60)).value_or(-1);
    output = folder.Bytes("output.txt");
  }
};

class WindowProgram {
 public:
  explicit WindowProgram(const XSession& x)
      : x_(x),
        program_({CANTOPLEX_BINARY, "--window", "--pixel-exact"},
                 {{"DISPLAY", x.Display()},
                  {"SDL_AUDIODRIVER", "disk"},
                  {"SDL_DISKAUDIOFILE", folder_ / "audio.raw"},
                  {"SDL_RENDER_DRIVER", "software"},
                  // SDL unloads the X libraries it opened before the process
                  // ends, so what they keep cannot be told from a leak.
                  {"ASAN_OPTIONS", "detect_leaks=0"}},
                 folder_.Path().string(), folder_ / "output.txt") {
    if (program_.Started()) window_ = x_.FindWindow("Cantoplex", seconds(20));
    if (window_) x_.Xdotool({"windowfocus", "--sync", std::to_string(*window_)});
  }

  bool Ready() const { return window_.has_value(); }
  unsigned long Window() const { return *window_; }
  ChildProcess& Process() { return program_; }
  const TempFolder& Folder() const { return folder_; }
  std::string Output() const { return folder_.Bytes("output.txt"); }

  void Press(const std::vector<Step>& steps) const {
    for (const Step& step : steps) ASSERT_TRUE(x_.Xdotool(step.xdotool)) << step.script;
  }

  // Waits until the window shows the picture, pixel for pixel once its
  // whole-number scale is undone; saves the last picture taken if not.
  ::testing::AssertionResult Shows(const RgbImage& expected, const std::string& name) const {
    std::optional<RgbImage> picture;
    const auto until = std::chrono::steady_clock::now() + seconds(15);
    while (std::chrono::steady_clock::now() < until) {
      if (const auto shot = x_.Capture(*window_)) {
        picture = UndoWholeScale(*shot, PictureWidth, PictureHeight);
        if (picture && *picture == expected) return ::testing::AssertionSuccess();
      }
      std::this_thread::sleep_for(milliseconds(100));
    }
    if (!picture) return ::testing::AssertionFailure() << name << ": the window is no whole-number enlargement";
    const std::string saved = folder_ / (name + "-window.png");
    SavePng(*picture, saved);
    return ::testing::AssertionFailure() << name << ": " << PixelsDiffering(*picture, expected)
                                         << " pixels differ (window saved as " << saved << ")";
  }

  // The share of one core the program uses over the time.
  double CpuShare(std::chrono::duration<double> time) const {
    const auto before = program_.CpuTime();
    std::this_thread::sleep_for(time);
    return (program_.CpuTime() - before) / time;
  }

 private:
  const XSession& x_;
  TempFolder folder_;
  ChildProcess program_;
  std::optional<unsigned long> window_;
};

class WindowProgramSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!x_.Started()) GTEST_SKIP() << "no X server could be started (Xvfb)";
    ASSERT_TRUE(x_.Xdotool({"version"})) << "xdotool is missing (scripts/install-deps.sh installs it)";
  }
  XSession x_;
};

struct AudibleTone {
  int frequencyHz;
  SampleTime start;  // on the script host's clock
  SampleTime end;
};

// The tones of the script host's log that can be heard, in runs of tones
// that follow each other without a pause. Tones queued back to back are
// timed from the start of their run, rests included, in whole timer periods.
std::vector<std::vector<AudibleTone>> AudibleRuns(const std::string& log) {
  std::vector<std::vector<AudibleTone>> runs;
  std::istringstream lines(log);
  std::string line;
  SampleTime queueOrigin = 0;
  std::int64_t queuedPeriods = 0;
  SampleTime lastEnd = -1;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    double startSeconds = 0;
    std::string frequency;
    int periods = 0;
    fields >> startSeconds >> frequency >> periods;
    if (frequency == "stop") {
      lastEnd = -1;
      continue;
    }
    const SampleTime logged = SecondsToSamples(startSeconds);
    if (lastEnd < 0 || std::abs(logged - lastEnd) > 1) {
      queueOrigin = logged;
      queuedPeriods = 0;
    }
    const SampleTime start = queueOrigin + PeriodsToSamples(queuedPeriods);
    queuedPeriods += periods;
    const SampleTime end = queueOrigin + PeriodsToSamples(queuedPeriods);
    const int frequencyHz = std::stoi(frequency);
    if (frequencyHz > 0 && frequencyHz < 20000) {
      if (runs.empty() || runs.back().back().end != start) runs.emplace_back();
      runs.back().push_back({frequencyHz, start, end});
    }
    lastEnd = end;
  }
  return runs;
}

TEST_F(WindowProgramSystemTest, ASessionLooksAndSoundsAsInTheScriptHost) {
  const std::string script = "screen menu.png\n" + ScriptOf(ToTheRecorder) + ScriptOf(FiveNotesWithF2) +
                             "wait 2\nscreen record.png\n" + ScriptOf(EndAndPlay) + "wait 3\nscreen played.png\n";
  const ScriptRun expected(script);
  ASSERT_EQ(expected.status, 0) << expected.output;
  const auto menu = ReadPng(expected.folder / "menu.png");
  const auto record = ReadPng(expected.folder / "record.png");
  const auto played = ReadPng(expected.folder / "played.png");
  ASSERT_TRUE(menu && record && played);

  WindowProgram program(x_);
  ASSERT_TRUE(program.Ready()) << program.Output();
  EXPECT_TRUE(program.Shows(*menu, "menu"));
  // Waiting for a key, the process sleeps.
  EXPECT_LT(program.CpuShare(seconds(2)), 0.05);

  program.Press(ToTheRecorder);
  program.Press(FiveNotesWithF2);
  EXPECT_TRUE(program.Shows(*record, "record"));
  // The Recorder's key loop sleeps too, between its polls.
  EXPECT_LT(program.CpuShare(seconds(2)), 0.05);

  program.Press(EndAndPlay);
  EXPECT_TRUE(program.Shows(*played, "played"));
  ASSERT_TRUE(x_.Xdotool({"windowclose", std::to_string(program.Window())}));
  EXPECT_EQ(program.Process().WaitForExit(seconds(60)), 0) << program.Output();
  EXPECT_EQ(program.Folder().Bytes("TUNE.SND"), expected.folder.Bytes("TUNE.SND"));

  // Every note sounded, each followed by the next without a gap, at its pitch.
  const std::vector<std::int16_t> samples = ReadRawSamples(program.Folder() / "audio.raw");
  const std::vector<SoundRun> heard = SoundRuns(samples);
  const auto runs = AudibleRuns(expected.folder.Bytes("tones.log"));
  std::string heardText;
  for (const SoundRun& run : heard) heardText += std::to_string(run.start) + "-" + std::to_string(run.end) + " ";
  ASSERT_EQ(runs.size(), 3u) << "notes before F2, after it, and the playing\n" << expected.folder.Bytes("tones.log");
  ASSERT_EQ(heard.size(), runs.size()) << heardText << "\n" << expected.folder.Bytes("tones.log");
  for (std::size_t r = 0; r < runs.size(); ++r) {
    const SampleTime shift = static_cast<SampleTime>(heard[r].start) - runs[r].front().start;
    for (const AudibleTone& tone : runs[r]) {
      const double sounding = TimerInputHz / static_cast<double>(TimerInputHz / tone.frequencyHz);
      const auto from = static_cast<std::size_t>(tone.start + shift);
      const auto to = static_cast<std::size_t>(tone.end + shift);
      EXPECT_NEAR(PitchHz(samples, from, to), sounding, sounding * 0.01) << tone.frequencyHz;
    }
    // The shift takes in the ringing before the run's start; the ringing
    // after its end adds as much again at most.
    EXPECT_NEAR(static_cast<SampleTime>(heard[r].end), runs[r].back().end + shift, 2 * RingingSamples) << "run " << r;
  }
}

enum class Ending { WindowDestroyed, CloseButton, Interrupt, Terminate, HangUp };

std::string EndingName(const ::testing::TestParamInfo<Ending>& info) {
  constexpr const char* Names[] = {"WindowDestroyed", "CloseButton", "Interrupt", "Terminate", "HangUp"};
  return Names[static_cast<int>(info.param)];
}

class WindowEndingSystemTest : public WindowProgramSystemTest, public ::testing::WithParamInterface<Ending> {};

// However the window goes, the program ends as Quit does: the file being
// recorded is closed with every note taken, and the status is 0.
TEST_P(WindowEndingSystemTest, KeepsTheFileBeingRecorded) {
  const ScriptRun expected(ScriptOf(ToTheRecorder) + ScriptOf(FiveNotesWithF2) + "wait 2\nscreen record.png\n");
  ASSERT_EQ(expected.status, 0) << expected.output;
  const auto record = ReadPng(expected.folder / "record.png");
  ASSERT_TRUE(record);

  WindowProgram program(x_);
  ASSERT_TRUE(program.Ready()) << program.Output();
  program.Press(ToTheRecorder);
  program.Press(FiveNotesWithF2);
  ASSERT_TRUE(program.Shows(*record, "record"));
  const pid_t pid = program.Process().Pid();
  switch (GetParam()) {
    case Ending::WindowDestroyed: ASSERT_TRUE(x_.Xdotool({"windowclose", std::to_string(program.Window())})); break;
    case Ending::CloseButton: ASSERT_TRUE(x_.AskToClose(program.Window())); break;
    case Ending::Interrupt: kill(pid, SIGINT); break;
    case Ending::Terminate: kill(pid, SIGTERM); break;
    case Ending::HangUp: kill(pid, SIGHUP); break;
  }
  EXPECT_EQ(program.Process().WaitForExit(seconds(60)), 0) << program.Output();
  const std::string file = program.Folder().Bytes("TUNE.SND");
  EXPECT_EQ(file, expected.folder.Bytes("TUNE.SND"));
}

INSTANTIATE_TEST_SUITE_P(Endings, WindowEndingSystemTest,
                         ::testing::Values(Ending::WindowDestroyed, Ending::CloseButton, Ending::Interrupt,
                                           Ending::Terminate, Ending::HangUp),
                         EndingName);

struct SignalPair {
  int first;
  int second;
};

std::string PairName(const ::testing::TestParamInfo<SignalPair>& info) {
  const auto name = [](int signal) { return std::string(sigabbrev_np(signal)); };
  return name(info.param.first) + "Then" + name(info.param.second);
}

class WindowSecondSignalSystemTest : public WindowProgramSystemTest, public ::testing::WithParamInterface<SignalPair> {};

// A second end signal while the program is still ending ends it at once, by
// that signal, rather than after the program's own end.
TEST_P(WindowSecondSignalSystemTest, EndsTheProcessAtOnce) {
  WindowProgram program(x_);
  ASSERT_TRUE(program.Ready()) << program.Output();
  program.Press(ToTheRecorder);
  const pid_t pid = program.Process().Pid();
  // Stopped, the program takes both signals as soon as it goes on, before
  // the first can have ended it in order.
  kill(pid, SIGSTOP);
  kill(pid, GetParam().first);
  kill(pid, GetParam().second);
  kill(pid, SIGCONT);
  const std::optional<int> status = program.Process().WaitForExit(seconds(60));
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(*status == 128 + GetParam().first || *status == 128 + GetParam().second) << *status;
}

INSTANTIATE_TEST_SUITE_P(Signals, WindowSecondSignalSystemTest,
                         ::testing::Values(SignalPair{SIGINT, SIGTERM}, SignalPair{SIGTERM, SIGHUP},
                                           SignalPair{SIGHUP, SIGINT}),
                         PairName);

}  // namespace
}  // namespace cantoplex
