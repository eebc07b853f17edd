/*
 * Runs the built binary as a child process, either from a script or in a window under an X server,
 * and gathers what it printed and showed so that tests can compare the two. One list of steps
 * drives both: ScriptOf turns it into script text, Press sends it through xdotool. Shows reads the
 * window number the constructor looked for, so a test has to check Ready first.
 */
#include "hosts/window/WindowProgram.h"

#include <thread>

namespace cantoplex {

using std::chrono::milliseconds;
using std::chrono::seconds;

std::vector<Step> ChooseWithFile(const std::string& choice, const std::string& fileName) {
  return {
      {{"type", "--delay", "30", choice}, "type " + choice},
      {{"key", "Return"}, "key Enter"},
      {{"type", "--delay", "30", fileName}, "type " + fileName},
      {{"key", "Return"}, "key Enter"},
  };
}

std::string ScriptOf(const std::vector<Step>& steps) {
  std::string script;
  // The last line ends in a newline too, so callers can append more script text directly.
  for (const Step& step : steps) script += step.script + "\n";
  return script;
}

ScriptRun::ScriptRun(const std::string& script, const std::map<std::string, std::string>& files) {
  for (const auto& [name, bytes] : files) folder.Put(name, bytes);
  folder.Put("session.txt", script);
  ChildProcess run({CANTOPLEX_BINARY, "--script", "session.txt", "--tones", "tones.log"}, {}, folder.Path().string(),
                   folder / "output.txt");
  // When the wait yields no exit status, -1 takes its place, so a check for 0 fails.
  status = run.WaitForExit(seconds(60)).value_or(-1);
  output = folder.Bytes("output.txt");
}

namespace {

std::map<std::string, std::string> Environment(const XSession& x, const TempFolder& folder,
                                               const std::map<std::string, std::string>& changes) {
  std::map<std::string, std::string> environment{
      {"DISPLAY", x.Display()},
      {"SDL_AUDIODRIVER", "disk"},
      {"SDL_DISKAUDIOFILE", folder / "audio.raw"},
      {"SDL_RENDER_DRIVER", "software"},
      // SDL unloads the X libraries it opened before the process ends, so
      // what they keep cannot be told from a leak.
      {"ASAN_OPTIONS", "detect_leaks=0"},
  };
  // Applied last, so a caller's value replaces the default of the same name.
  for (const auto& [name, value] : changes) environment[name] = value;
  return environment;
}

}  // namespace

WindowProgram::WindowProgram(const XSession& x, const WindowStart& start) : x_(x) {
  for (const auto& [name, bytes] : start.files) folder_.Put(name, bytes);
  std::vector<std::string> arguments{CANTOPLEX_BINARY, "--window"};
  arguments.insert(arguments.end(), start.options.begin(), start.options.end());
  program_.emplace(arguments, Environment(x, folder_, start.environment), folder_.Path().string(),
                   folder_ / "output.txt");
  // If the child did not start, or no title matches within 20 seconds, window_ stays empty and
  // Ready is false.
  if (program_->Started()) window_ = x_.FindWindow(start.title, seconds(20));
  // The key commands name no window, so keys go to whichever has the focus; --sync waits until the
  // focus has changed.
  if (window_) x_.Xdotool({"windowfocus", "--sync", std::to_string(*window_)});
}

void WindowProgram::Press(const std::vector<Step>& steps) const {
  // A failed command returns from Press alone: later steps are not sent, but the calling test
  // carries on.
  for (const Step& step : steps) ASSERT_TRUE(x_.Xdotool(step.xdotool)) << step.script;
}

::testing::AssertionResult WindowProgram::Shows(const RgbImage& expected, const std::string& name) const {
  std::optional<RgbImage> picture;
  const auto until = std::chrono::steady_clock::now() + seconds(15);
  while (std::chrono::steady_clock::now() < until) {
    if (const auto shot = x_.Capture(*window_)) {
      // A 1280x700 capture is reduced to 640x350 before comparing. Each capture replaces the last
      // result, so the failure messages describe the latest one.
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

double WindowProgram::CpuShare(std::chrono::duration<double> time) const {
  const auto before = program_->CpuTime();
  std::this_thread::sleep_for(time);
  // For example, 0.1 seconds of processor time over 2 seconds gives 0.05.
  return (program_->CpuTime() - before) / time;
}

void WindowSystemTest::SetUp() {
  // Without an X server the test is skipped, while a missing xdotool fails it; neither reaches the
  // test body.
  if (!x_.Started()) GTEST_SKIP() << "no X server could be started (Xvfb)";
  ASSERT_TRUE(x_.Xdotool({"version"})) << "xdotool is missing (scripts/install-deps.sh installs it)";
}

}  // namespace cantoplex
