#pragma once

#include <cstdint>

#include "console/Clock.h"
#include "console/ToneSpan.h"

namespace cantoplex {

// The rules of Tone for a length in clock ticks of 1/18.2 s: it is turned
// into units of 1/22 tick, and a tone of u units lasts u + u div 2 timer
// periods.
namespace tone_rules {
inline constexpr float UnitsPerTick = 22.0f;
inline constexpr int LongestUnits = 65535;
inline constexpr int LongestPeriods = 65535;
// A length that rounds to more ticks than this is refused.
inline constexpr float LongestTicks = 65535.0f;
// The pitches the speaker accepts; 0 sounds as silence.
inline constexpr int LowestPitchHz = 37;
inline constexpr int HighestPitchHz = 32767;

// Refused before any wait: negative, not a number, or too long.
bool LengthRefused(float lengthTicks);
// The length in units, rounded to the nearest (ties to even), at most
// LongestUnits. 0 means the call does nothing at all.
int LengthUnits(float lengthTicks);
int UnitsToPeriods(int units);
bool PitchAccepted(int frequencyHz);
}  // namespace tone_rules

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
