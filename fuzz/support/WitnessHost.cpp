/*
 * Sets a limit one hour of samples past the latest script moment, or past 0 for an empty script,
 * and flags tone waits whose deadline lies beyond it.
 */
#include "support/WitnessHost.h"

#include <algorithm>

namespace cantoplex::fuzz {

namespace {
constexpr SampleTime HourSamples = SampleTime{3600} * SampleRateHz;
}

WitnessHost::WitnessHost(Host& host, const std::vector<ScriptLine>& lines) : ForwardingHost(host) {
  SampleTime last = 0;
  for (const ScriptLine& line : lines) last = std::max(last, line.moment);
  limit_ = last + HourSamples;
}

WaitResult WitnessHost::Wait(WaitReason reason, SampleTime deadline) {
  // Noted before forwarding, because a forwarded wait that throws would skip anything after it.
  if (reason == WaitReason::Tone && deadline > limit_) awaitedToneBeyondLimit_ = true;
  return ForwardingHost::Wait(reason, deadline);
}

}  // namespace cantoplex::fuzz
