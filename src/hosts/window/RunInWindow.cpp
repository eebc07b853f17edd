#include "hosts/window/RunInWindow.h"

#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/SdlSubsystem.h"

namespace cantoplex {

// Only a display a person can see counts: without an X or Wayland display
// (or a driver the user named) SDL would fall back to drawing off screen,
// and the terminal is then the better choice.
bool WindowDisplayAvailable() {
  const bool named = std::getenv("SDL_VIDEODRIVER") != nullptr;
  if (!named && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return false;
  const SdlSubsystem video(SDL_INIT_VIDEO);
  if (!video.Started() || SDL_GetNumVideoDisplays() <= 0) return false;
  const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  return named || (driver != "offscreen" && driver != "dummy");
}

int RunInWindow(const WindowOptions& options, const std::function<int(Host&)>& runProgram) {
  int status = 0;
  std::string silenceNote;
  std::vector<std::string> told;
  try {
    WindowHost host(options);
    status = runProgram(host);
    silenceNote = host.SilenceNote();
    told = host.Told();
  } catch (const WindowUnavailable& failure) {
    std::cerr << "cantoplex: cannot open the window: " << failure.message << "\n";
    return 2;
  }
  if (!silenceNote.empty()) std::cerr << silenceNote << "\n";
  for (const std::string& line : told) std::cerr << line << "\n";
  return status;
}

}  // namespace cantoplex
