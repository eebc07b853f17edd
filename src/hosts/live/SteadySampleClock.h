#pragma once

#include <chrono>

#include "console/Clock.h"

namespace cantoplex {

// The program's clock when no audio device sets the pace: samples counted
// from the steady clock, starting at a given moment, frozen while the
// program is suspended so that no time passes for it then.
class SteadySampleClock {
 public:
  using Instant = std::chrono::steady_clock::time_point;

  // Samples go on from `from` as real time passes from `at`.
  void Restart(SampleTime from, Instant at);
  SampleTime At(Instant at) const;
  void Freeze(bool on, Instant at);

  SampleTime Now() const { return At(std::chrono::steady_clock::now()); }

 private:
  SampleTime base_ = 0;
  Instant origin_{};
  bool frozen_ = false;
  SampleTime frozenAt_ = 0;
};

}  // namespace cantoplex
