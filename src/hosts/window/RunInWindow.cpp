#include "hosts/window/RunInWindow.h"

#include <iostream>
#include <string>

#include "hosts/SdlSubsystem.h"

namespace cantoplex {

bool WindowDisplayAvailable() {
  const SdlSubsystem video(SDL_INIT_VIDEO);
  return video.Started() && SDL_GetNumVideoDisplays() > 0;
}

int RunInWindow(const WindowOptions& options, const std::function<int(Host&)>& runProgram) {
  int status = 0;
  std::string silenceNote;
  try {
    WindowHost host(options);
    status = runProgram(host);
    silenceNote = host.SilenceNote();
  } catch (const WindowUnavailable& failure) {
    std::cerr << "cantoplex: cannot open the window: " << failure.message << "\n";
    return 2;
  }
  if (!silenceNote.empty()) std::cerr << silenceNote << "\n";
  return status;
}

}  // namespace cantoplex
