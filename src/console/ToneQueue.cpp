/*
 * Chains tones end to end, working from the last one's start and end alone.
 */
#include "console/ToneQueue.h"

#include <algorithm>

namespace cantoplex {

// Without lastStart_, a tone shorter than TwoPeriods would count as ready before it begins.
SampleTime ToneQueue::ReadyAt() const { return std::max(lastStart_, lastEnd_ - TwoPeriods); }

ToneQueue::Span ToneQueue::Add(SampleTime now, SampleTime lengthSamples) {
  const SampleTime start = std::max(now, lastEnd_);
  lastStart_ = start;
  lastEnd_ = start + lengthSamples;
  return {lastStart_, lastEnd_};
}

void ToneQueue::Stop(SampleTime now) {
  lastStart_ = std::min(lastStart_, now);
  lastEnd_ = std::min(lastEnd_, now);
}

}  // namespace cantoplex
