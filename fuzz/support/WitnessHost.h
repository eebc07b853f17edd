#pragma once

#include <vector>

#include "console/ForwardingHost.h"
#include "hosts/script/Script.h"

namespace cantoplex::fuzz {

// Passes everything on to the script host and notes whether the program
// waited for a tone that ends beyond the script host's limit, an hour past
// the script's last line: the one way a run may legitimately run away.
class WitnessHost final : public ForwardingHost {
 public:
  WitnessHost(Host& host, const std::vector<ScriptLine>& lines);

  bool AwaitedToneBeyondLimit() const { return awaitedToneBeyondLimit_; }

  WaitResult Wait(WaitReason reason, SampleTime deadline) override;

 private:
  SampleTime limit_ = 0;
  bool awaitedToneBeyondLimit_ = false;
};

}  // namespace cantoplex::fuzz
