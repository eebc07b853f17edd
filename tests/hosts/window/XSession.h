#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/PngFile.h"

namespace cantoplex {

// The picture of a window enlarged by the same whole number both ways,
// taken back to one pixel per pixel; none when the window is not such an
// enlargement of a width x height picture (blocks not of one colour).
std::optional<RgbImage> UndoWholeScale(const RgbImage& shot, int width, int height);
// How many pixels differ.
int PixelsDiffering(const RgbImage& a, const RgbImage& b);

// A program started with its own environment (a variable given an empty
// value is left out), output to a file.
class ChildProcess {
 public:
  ChildProcess(const std::vector<std::string>& arguments, const std::map<std::string, std::string>& environment,
               const std::string& folder, const std::string& outputPath);
  ~ChildProcess();  // kills it if it still runs
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Started() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }
  // The exit status once it has ended within the time; none otherwise.
  std::optional<int> WaitForExit(std::chrono::milliseconds limit);
  // User and system CPU time used so far, from /proc.
  std::chrono::duration<double> CpuTime() const;

 private:
  pid_t pid_ = -1;
  bool ended_ = false;
};

// A virtual X server of its own for one test, with xdotool to drive it and
// Xlib to take pictures of windows.
class XSession {
 public:
  XSession();  // Started() tells whether an X server could be started
  ~XSession();
  XSession(const XSession&) = delete;
  XSession& operator=(const XSession&) = delete;

  bool Started() const { return display_ >= 0; }
  std::string Display() const { return ":" + std::to_string(display_); }

  // Runs xdotool with the arguments (each passed as one word); its output.
  std::optional<std::string> Xdotool(const std::vector<std::string>& arguments) const;
  // The window with this title (a regular expression), waiting for it to appear.
  std::optional<unsigned long> FindWindow(const std::string& title, std::chrono::milliseconds limit) const;
  // A window shown at the top with exactly this title, whatever the title's
  // encoding (xdotool finds none in an encoding Xlib does not know),
  // waiting for it to appear.
  std::optional<unsigned long> FindTopWindowTitled(const std::string& title, std::chrono::milliseconds limit) const;
  // The window's size, as xdotool's getwindowgeometry tells it.
  std::optional<std::pair<int, int>> Size(unsigned long window) const;
  // Sets the keyboard layout of the server (setxkbmap).
  bool SetLayout(const std::string& layout) const;
  std::optional<RgbImage> Capture(unsigned long window) const;
  // Asks the window to close as a window manager's close button does.
  bool AskToClose(unsigned long window) const;

 private:
  int display_ = -1;
  pid_t server_ = -1;
};

}  // namespace cantoplex
