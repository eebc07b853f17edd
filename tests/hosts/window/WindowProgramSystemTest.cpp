// The program in its window under a virtual X server, driven with xdotool
// as a person would, and compared with the script host doing the same.

#include <gtest/gtest.h>
#include <signal.h>

#include <thread>

#include "console/Clock.h"
#include "hosts/window/WindowProgram.h"
#include "sound/Synth.h"
#include "support/SampleAnalysis.h"
#include "support/ToneLog.h"

namespace cantoplex {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

const std::vector<Step> ToTheRecorder = ChooseWithFile("1", "tune");
// F2 waits until the first notes have sounded: a function key acts at the
// next step, ahead of notes still typed ahead, so the moment it comes
// decides the octave of the notes around it.
const std::vector<Step> FiveNotesWithF2 = {
    {{"type", "--delay", "20", "qwe"}, "type qwe"},
    {{"sleep", "1"}, "wait 1"},
    {{"key", "F2"}, "key F2"},
    {{"type", "--delay", "20", "rt"}, "type rt"},
};
std::vector<Step> EndAndPlay() {
  std::vector<Step> steps{{{"type", "z"}, "type z"}};
  for (Step& step : ChooseWithFile("2", "tune")) steps.push_back(std::move(step));
  return steps;
}

class WindowProgramSystemTest : public WindowSystemTest {};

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
  SampleTime queueOrigin = 0;
  std::int64_t queuedPeriods = 0;
  SampleTime lastEnd = -1;
  for (const testing::LoggedTone& tone : testing::ParseToneLog(log)) {
    if (tone.stop) {
      lastEnd = -1;
      continue;
    }
    const SampleTime logged = SecondsToSamples(tone.startSeconds);
    if (lastEnd < 0 || std::abs(logged - lastEnd) > 1) {
      queueOrigin = logged;
      queuedPeriods = 0;
    }
    const SampleTime start = queueOrigin + PeriodsToSamples(queuedPeriods);
    queuedPeriods += tone.periods;
    const SampleTime end = queueOrigin + PeriodsToSamples(queuedPeriods);
    const int frequencyHz = tone.frequencyHz;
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
                             "wait 2\nscreen record.png\n" + ScriptOf(EndAndPlay()) + "wait 3\nscreen played.png\n";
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

  program.Press(EndAndPlay());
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
      const double sounding = TimerPitchHz(tone.frequencyHz);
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

class WindowSecondSignalSystemTest : public WindowProgramSystemTest,
                                     public ::testing::WithParamInterface<SignalPair> {};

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
