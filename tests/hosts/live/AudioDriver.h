#pragma once

#include <cstdlib>
#include <string>

namespace cantoplex {

// SDL reads its audio driver from the environment when the audio starts:
// this one, for as long as this lives. The disk driver plays into the file
// at the pace of a real device.
class AudioDriver {
 public:
  AudioDriver(const char* driver, const std::string& file) {
    setenv("SDL_AUDIODRIVER", driver, 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  }
  ~AudioDriver() {
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
  }
  AudioDriver(const AudioDriver&) = delete;
  AudioDriver& operator=(const AudioDriver&) = delete;
};

}  // namespace cantoplex
