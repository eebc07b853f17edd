#pragma once

#include <cstdint>

namespace cantoplex {

// Every moment the console deals with is a count of samples at the output
// rate, on the host's clock. The script host's clock is virtual; the window
// host's follows what the audio device plays.
using SampleTime = std::int64_t;

inline constexpr int SampleRateHz = 48000;

// The tone clock of the PC: its input frequency, and the divisor that gives
// the timer period of tone lengths (about 1.72 ms).
inline constexpr std::int64_t TimerInputHz = 1193180;
inline constexpr std::int64_t TimerPeriodDivisor = 2048;

// A length in timer periods as the nearest whole number of samples.
constexpr SampleTime PeriodsToSamples(std::int64_t periods) {
  const std::int64_t numerator = periods * TimerPeriodDivisor * SampleRateHz;
  return (numerator + TimerInputHz / 2) / TimerInputHz;
}

constexpr SampleTime SecondsToSamples(double seconds) {
  return static_cast<SampleTime>(seconds * SampleRateHz + (seconds >= 0 ? 0.5 : -0.5));
}

constexpr double SamplesToSeconds(SampleTime samples) { return static_cast<double>(samples) / SampleRateHz; }

}  // namespace cantoplex
