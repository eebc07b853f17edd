#pragma once

#include <SDL.h>

#include <string>

namespace cantoplex {

// One of SDL's subsystems, started for as long as this lives. SDL is kept
// off SIGINT and SIGTERM: the hosts watch the signals themselves and end the
// program the way Quit does.
class SdlSubsystem {
 public:
  explicit SdlSubsystem(Uint32 flags) : flags_(flags) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    started_ = SDL_InitSubSystem(flags_) == 0;
    if (!started_) failure_ = SDL_GetError();
  }
  ~SdlSubsystem() {
    if (started_) SDL_QuitSubSystem(flags_);
  }
  SdlSubsystem(const SdlSubsystem&) = delete;
  SdlSubsystem& operator=(const SdlSubsystem&) = delete;

  bool Started() const { return started_; }
  // Leaves the subsystem running at the end: the process is about to exit,
  // and its teardown would do harm (see X11WindowWatch).
  void Abandon() { started_ = false; }
  const std::string& Failure() const { return failure_; }

 private:
  Uint32 flags_;
  bool started_ = false;
  std::string failure_;
};

}  // namespace cantoplex
