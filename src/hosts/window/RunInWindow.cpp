#include "hosts/window/RunInWindow.h"

#include <cstdlib>
#include <string_view>

#include "hosts/live/RunLive.h"
#include "hosts/live/SdlSubsystem.h"
#include "hosts/window/EndingBox.h"
#include "hosts/window/WindowHost.h"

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

int RunInWindow(const LiveRun& options, const std::function<int(Host&)>& runProgram) {
  return RunLive<WindowHost>("cannot open the window", runProgram, ShowEndingBox, options);
}

}  // namespace cantoplex
