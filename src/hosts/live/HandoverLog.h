#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "hosts/live/AudioOutput.h"

namespace cantoplex {

// What the audio device took, buffer by buffer, and when: for the tools
// that measure how soon a tone reaches the device. Attached to one output
// for as long as both live.
class HandoverLog {
 public:
  struct Buffer {
    SampleTime from = 0;
    int frames = 0;
    int firstSounding = -1;  // the first sample that is not silence, if any
    std::chrono::steady_clock::time_point takenAt{};
  };

  // afterEach, when given, is called on the device's thread after each
  // buffer is noted; it must be quick.
  explicit HandoverLog(AudioOutput& audio, std::function<void()> afterEach = {});
  ~HandoverLog();
  HandoverLog(const HandoverLog&) = delete;
  HandoverLog& operator=(const HandoverLog&) = delete;

  // The first buffer taken that reaches past the moment, once the device
  // has taken it: the one that holds it, or after the device rested, the
  // first one of its new start.
  std::optional<Buffer> BufferFrom(SampleTime from) const;

 private:
  AudioOutput& audio_;
  mutable std::mutex mutex_;
  std::vector<Buffer> buffers_;
};

}  // namespace cantoplex
