/*
 * Notes each buffer the audio output fills, through a watch that the constructor installs and the
 * destructor removes. The watch appends on the device's thread, and BufferFrom searches the same
 * list under the same mutex.
 */
#include "hosts/live/HandoverLog.h"

#include <algorithm>

namespace cantoplex {

HandoverLog::HandoverLog(AudioOutput& audio, std::function<void()> afterEach) : audio_(audio) {
  // A minute of 128-frame buffers, so that the device's thread rarely waits
  // for memory while it is being watched.
  buffers_.reserve(SampleRateHz * 60 / AudioOutput::WantedFrames);
  audio_.SetHandoverWatch(
      [this, afterEach = std::move(afterEach)](SampleTime from, std::span<const std::int16_t> samples) {
        const auto sounding = std::find_if(samples.begin(), samples.end(), [](std::int16_t s) { return s != 0; });
        Buffer buffer{from, static_cast<int>(samples.size()),
                      sounding == samples.end() ? -1 : static_cast<int>(sounding - samples.begin()),
                      std::chrono::steady_clock::now()};
        {
          const std::lock_guard lock(mutex_);
          buffers_.push_back(buffer);
        }
        // Called with the lock released, so afterEach can call BufferFrom without a deadlock.
        if (afterEach) afterEach();
      });
}

// The output holds its own lock while it runs the watch and takes it to replace it, so after this
// call the watch no longer uses this object.
HandoverLog::~HandoverLog() { audio_.SetHandoverWatch(nullptr); }

std::optional<HandoverLog::Buffer> HandoverLog::BufferFrom(SampleTime from) const {
  const std::lock_guard lock(mutex_);
  // With 128-frame buffers from 0, moment 128 skips the first, as 0 + 128 is not past it, and
  // finds the second.
  const auto found = std::find_if(buffers_.begin(), buffers_.end(),
                                  [from](const Buffer& buffer) { return buffer.from + buffer.frames > from; });
  if (found == buffers_.end()) return std::nullopt;
  return *found;
}

}  // namespace cantoplex
