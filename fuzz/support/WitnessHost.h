#pragma once

#include <vector>

#include "console/Host.h"
#include "hosts/script/Script.h"

namespace cantoplex::fuzz {

// Passes everything on to the script host and notes whether the program
// waited for a tone that ends beyond the script host's limit, an hour past
// the script's last line: the one way a run may legitimately run away.
class WitnessHost final : public Host {
 public:
  WitnessHost(Host& host, const std::vector<ScriptLine>& lines);

  bool AwaitedToneBeyondLimit() const { return awaitedToneBeyondLimit_; }

  void Attach(const Screen& screen, Keyboard& keyboard) override { host_.Attach(screen, keyboard); }
  SampleTime Now() override { return host_.Now(); }
  WaitResult Pump() override { return host_.Pump(); }
  WaitResult Wait(WaitReason reason, SampleTime deadline) override;
  SampleTime AudioLeadSamples() const override { return host_.AudioLeadSamples(); }
  void ToneQueued(SampleTime start, SampleTime end, int frequencyHz, int periods) override {
    host_.ToneQueued(start, end, frequencyHz, periods);
  }
  void SoundStopped(SampleTime at) override { host_.SoundStopped(at); }
  void ProgramEnding() override { host_.ProgramEnding(); }

 private:
  Host& host_;
  SampleTime limit_ = 0;
  bool awaitedToneBeyondLimit_ = false;
};

}  // namespace cantoplex::fuzz
