#include "console/private/ToneQueue.h"

#include <algorithm>

namespace cantoplex {

namespace {

// Samples per timer period as a fraction: 2048 x 48000 / 1 193 180.
constexpr std::int64_t PeriodSamplesNumerator = TimerPeriodDivisor * SampleRateHz;
constexpr std::int64_t PeriodSamplesDenominator = TimerInputHz;

// Whole timer periods as samples, rounded to the nearest (halves up). The
// product fits 64 bits for more periods than a program could ever queue
// (about 9 x 10^10, some 5 years of sound).
SampleTime RoundedSamples(std::int64_t periods) {
  return (periods * PeriodSamplesNumerator + PeriodSamplesDenominator / 2) / PeriodSamplesDenominator;
}

double ExactSamples(std::int64_t periods) {
  return static_cast<double>(periods) * static_cast<double>(PeriodSamplesNumerator) /
         static_cast<double>(PeriodSamplesDenominator);
}

}  // namespace

SampleTime ToneQueue::ReadyAt() const { return std::max(lastStart_, lastEnd_ - TwoPeriods); }

ToneSpan ToneQueue::Add(SampleTime now, int frequencyHz, int periods) {
  // A tone queued after the last one has ended starts a new run now.
  if (!runOpen_ || now > lastEnd_) {
    runOrigin_ = std::max(now, lastEnd_);
    runPeriods_ = 0;
    runOpen_ = true;
  }
  const std::int64_t startPeriods = runPeriods_;
  runPeriods_ += periods;
  ToneSpan span;
  span.start = runOrigin_ + RoundedSamples(startPeriods);
  span.end = runOrigin_ + RoundedSamples(runPeriods_);
  span.exactStart = static_cast<double>(runOrigin_) + ExactSamples(startPeriods);
  span.exactEnd = static_cast<double>(runOrigin_) + ExactSamples(runPeriods_);
  span.frequencyHz = frequencyHz;
  span.periods = periods;
  lastStart_ = span.start;
  lastEnd_ = span.end;
  return span;
}

void ToneQueue::Stop(SampleTime now) {
  lastStart_ = std::min(lastStart_, now);
  lastEnd_ = std::min(lastEnd_, now);
  runOpen_ = false;
}

}  // namespace cantoplex
