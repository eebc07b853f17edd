/*
 * Notes each queued tone, and trims that list when the sound stops, before the wrapped host hears
 * of either.
 */
#include "convert/HeardTones.h"

#include <algorithm>

namespace cantoplex {

void HeardTones::ToneQueued(const ToneSpan& tone) {
  tones_.push_back({tone.exactStart, tone.exactEnd, tone.frequencyHz});
  ForwardingHost::ToneQueued(tone);
}

void HeardTones::SoundStopped(SampleTime at) {
  const auto stop = static_cast<double>(at);
  while (!tones_.empty() && tones_.back().startSamples >= stop) tones_.pop_back();
  // With a stop at 150, a tone from 100 to 200 ends at 150.
  if (!tones_.empty()) tones_.back().endSamples = std::min(tones_.back().endSamples, stop);
  ForwardingHost::SoundStopped(at);
}

}  // namespace cantoplex
