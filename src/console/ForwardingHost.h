#pragma once

#include "console/Host.h"

namespace cantoplex {

// A host that passes every call on to another one, for what watches a run
// (benchmarks, fuzzing, the MIDI export's list of tones heard) by
// overriding the one call it cares about.
class ForwardingHost : public Host {
 public:
  explicit ForwardingHost(Host& host) : host_(host) {}

  void Attach(const Screen& screen, Keyboard& keyboard) override { host_.Attach(screen, keyboard); }
  SampleTime Now() override { return host_.Now(); }
  WaitResult Pump() override { return host_.Pump(); }
  WaitResult Wait(WaitReason reason, SampleTime deadline) override { return host_.Wait(reason, deadline); }
  SampleTime AudioLeadSamples() const override { return host_.AudioLeadSamples(); }
  void ToneQueued(const ToneSpan& tone) override { host_.ToneQueued(tone); }
  void SoundStopped(SampleTime at) override { host_.SoundStopped(at); }
  void ProgramEnding() override { host_.ProgramEnding(); }
  void Tell(std::string_view line) override { host_.Tell(line); }

 private:
  Host& host_;
};

}  // namespace cantoplex
