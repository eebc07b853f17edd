#pragma once

#include "console/Clock.h"

namespace cantoplex {

// When the tones queued so far sound. Playback itself is the host's: this
// only keeps the times that decide when the program may queue the next tone.
// Tones follow each other without a gap, so only the last one matters.
class ToneQueue {
 public:
  // Two timer periods, rounded down to whole samples: a new tone may be
  // queued once the last one has fewer than this many samples left.
  static constexpr SampleTime TwoPeriods = 2 * TimerPeriodDivisor * SampleRateHz / TimerInputHz;

  // The moment from which the next tone may be queued.
  SampleTime ReadyAt() const;
  // The moment everything queued has finished.
  SampleTime QuietAt() const { return lastEnd_; }
  bool Sounding(SampleTime now) const { return now < lastEnd_; }

  struct Span {
    SampleTime start = 0;
    SampleTime end = 0;
  };
  // Queues a tone of the given length; it starts now, or when the last one ends.
  Span Add(SampleTime now, SampleTime lengthSamples);
  void Stop(SampleTime now);

 private:
  SampleTime lastStart_ = 0;
  SampleTime lastEnd_ = 0;
};

}  // namespace cantoplex
