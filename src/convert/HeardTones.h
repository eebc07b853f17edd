#pragma once

#include <vector>

#include "console/ForwardingHost.h"

namespace cantoplex {

// One tone as it sounded, its edges in exact samples from clock 0.
struct HeardTone {
  double startSamples = 0;
  double endSamples = 0;
  int frequencyHz = 0;
};

// A host that keeps every tone of a run as it sounded: tones cut off by a
// stop end there, and tones queued after the stop never sound.
class HeardTones final : public ForwardingHost {
 public:
  explicit HeardTones(Host& host) : ForwardingHost(host) {}

  void ToneQueued(const ToneSpan& tone) override;
  void SoundStopped(SampleTime at) override;

  const std::vector<HeardTone>& Tones() const { return tones_; }
  // Where the tones queued so far end, and the next one would begin.
  double QuietAtSamples() const { return tones_.empty() ? 0 : tones_.back().endSamples; }

 private:
  std::vector<HeardTone> tones_;
};

}  // namespace cantoplex
