#pragma once

#include <cstdint>

#include "console/Clock.h"
#include "console/ToneRules.h"
#include "console/ToneSpan.h"

namespace cantoplex {

// When the tones queued so far sound. Playback itself is the host's: this
// only keeps the times that decide when the program may queue the next tone.
// Tones follow each other without a gap, so only the last one matters.
//
// A run of tones back to back is timed from the moment its first tone
// began: every start and end is that moment plus the timer periods queued
// since, rounded to a sample once, so a long tune does not drift however
// many tones it has.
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

  // Queues a tone; it starts now, or when the last one ends.
  ToneSpan Add(SampleTime now, int frequencyHz, int periods);
  void Stop(SampleTime now);

 private:
  SampleTime lastStart_ = 0;
  SampleTime lastEnd_ = 0;
  // The run of tones sounding back to back: the sample it began on and the
  // timer periods queued in it so far.
  SampleTime runOrigin_ = 0;
  std::int64_t runPeriods_ = 0;
  bool runOpen_ = false;
};

}  // namespace cantoplex
