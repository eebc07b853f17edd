#include "hosts/live/SteadySampleClock.h"

namespace cantoplex {

void SteadySampleClock::Restart(SampleTime from, Instant at) {
  base_ = from;
  origin_ = at;
  frozenAt_ = from;
}

SampleTime SteadySampleClock::At(Instant at) const {
  if (frozen_) return frozenAt_;
  const auto elapsedNs = std::chrono::duration_cast<std::chrono::nanoseconds>(at - origin_).count();
  // Whole samples only, never before the start: a clock read just before
  // the origin (across threads) must not go backwards.
  if (elapsedNs <= 0) return base_;
  constexpr std::int64_t NsPerSecond = 1'000'000'000;
  // Seconds and the rest apart, so that a clock running for weeks does not overflow.
  return base_ + elapsedNs / NsPerSecond * SampleRateHz + elapsedNs % NsPerSecond * SampleRateHz / NsPerSecond;
}

void SteadySampleClock::Freeze(bool on, Instant at) {
  if (on == frozen_) return;
  if (on) {
    frozenAt_ = At(at);
    frozen_ = true;
  } else {
    frozen_ = false;
    Restart(frozenAt_, at);
  }
}

}  // namespace cantoplex
