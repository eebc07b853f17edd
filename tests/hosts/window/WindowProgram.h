#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "console/TempFolder.h"
#include "hosts/window/XSession.h"
#include "support/PngFile.h"

namespace cantoplex {

inline constexpr int PictureWidth = 640;
inline constexpr int PictureHeight = 350;

// The keys of a session, for xdotool and for the script host.
struct Step {
  std::vector<std::string> xdotool;  // one xdotool command
  std::string script;                // the same keys as script lines
};

std::string ScriptOf(const std::vector<Step>& steps);

// A choice at the main menu followed by the file name it asks for ("1",
// "tune": Create File records TUNE.SND), each ended with Enter.
std::vector<Step> ChooseWithFile(const std::string& choice, const std::string& fileName);

// A session through the script host, in a folder of its own that may hold
// files beforehand: its screens, tones and files.
struct ScriptRun {
  TempFolder folder;
  int status = -1;
  std::string output;

  explicit ScriptRun(const std::string& script, const std::map<std::string, std::string>& files = {});
};

// How the program is started in its window.
struct WindowStart {
  std::vector<std::string> options{"--pixel-exact"};
  // On top of what every start has (SDL's disk audio driver, its software
  // renderer), or instead of it; an empty value leaves the variable out.
  std::map<std::string, std::string> environment;
  std::string title = "Cantoplex";           // the window waited for, as a regular expression
  std::map<std::string, std::string> files;  // put in the program's folder first
};

// The program in its window on the X session, with its folder, its output
// (standard output and error together) and the window once it is shown.
class WindowProgram {
 public:
  explicit WindowProgram(const XSession& x, const WindowStart& start = {});

  bool Ready() const { return window_.has_value(); }
  unsigned long Window() const { return *window_; }
  ChildProcess& Process() { return *program_; }
  const TempFolder& Folder() const { return folder_; }
  std::string Output() const { return folder_.Bytes("output.txt"); }

  void Press(const std::vector<Step>& steps) const;

  // Waits until the window shows the picture, pixel for pixel once its
  // whole-number scale is undone; saves the last picture taken if not.
  ::testing::AssertionResult Shows(const RgbImage& expected, const std::string& name) const;

  // The share of one core the program uses over the time.
  double CpuShare(std::chrono::duration<double> time) const;

 private:
  const XSession& x_;
  TempFolder folder_;
  std::optional<ChildProcess> program_;
  std::optional<unsigned long> window_;
};

// For the tests that start an X server of their own.
class WindowSystemTest : public ::testing::Test {
 protected:
  void SetUp() override;
  XSession x_;
};

}  // namespace cantoplex
