// How soon a key's tone reaches the audio device: a console played like
// Create File's key loop (a key, then its note) in a live host whose keys
// come when the test says, with every buffer the device takes recorded.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <vector>

#include "console/Console.h"
#include "console/PcKeys.h"
#include "support/ScratchFile.h"
#include "hosts/live/AudioDriver.h"
#include "hosts/live/HandoverLog.h"
#include "hosts/live/LiveHost.h"
#include "sound/Synth.h"

namespace cantoplex {
namespace {

using std::chrono::milliseconds;

// The keys come at the moments given on the device's clock, each just
// after the device has taken a buffer: the worst moment for the sound,
// which then waits the longest for the next buffer to be filled.
class KeyedHost final : public LiveHost {
 public:
  explicit KeyedHost(std::vector<SampleTime> keyMoments)
      : LiveHost(JobControl::Default, milliseconds(1)), keyMoments_(std::move(keyMoments)) {
    OpenAudio(AudioReport::AtEnd, false);
    log_.emplace(Audio(), [this] { Sleeper().Wake(); });
  }
  ~KeyedHost() override {
    log_.reset();
    CloseAudio();
  }

  WaitResult Pump() override {
    DeliverIfDue();
    return WaitResult::Continue;
  }

  WaitResult Wait(WaitReason, SampleTime deadline) override {
    for (;;) {
      if (DeliverIfDue() || Now() >= deadline) return WaitResult::Continue;
      // Every buffer taken wakes the sleep, so a key comes right after one.
      Sleep(-1, deadline, SleepLimit(deadline));
    }
  }

  bool Available() const { return Audio().Available(); }
  // Where the device's clock stood as each key came: the first sample of
  // the next buffer it takes.
  const std::vector<SampleTime>& Arrivals() const { return arrivals_; }
  const HandoverLog& Log() const { return *log_; }

 private:
  void ShowLastFrame() override {}

  bool DeliverIfDue() {
    if (arrivals_.size() == keyMoments_.size() || Now() < keyMoments_[arrivals_.size()]) return false;
    // Once the moment has come, the key waits for the next buffer taken.
    const SampleTime now = Now();
    if (lastSeen_ < 0) lastSeen_ = now;
    if (now == lastSeen_) return false;
    lastSeen_ = -1;
    arrivals_.push_back(now);
    return Deliver(*PressForCharacter('q', Modifiers{}));
  }

  std::vector<SampleTime> keyMoments_;
  std::vector<SampleTime> arrivals_;
  SampleTime lastSeen_ = -1;
  std::optional<HandoverLog> log_;
};

class KeyToDeviceTest : public ::testing::TestWithParam<const char*> {};

// Every key's tone starts at the first sample of the first buffer the
// device takes after the key came: no buffer in between, and no lead. A
// buffer is 128 frames (2.7 ms) with these drivers. The tone's onset is a
// band-limited step whose ringing starts there; its first few samples are
// too faint to round away from 0, so the first one that sounds lies within
// the step's reach.
TEST_P(KeyToDeviceTest, AKeysToneStartsInTheFirstBufferTakenAfterTheKey) {
  ScratchFile file(".raw");
  const AudioDriver driver(GetParam(), file.Path());
  // Five keys half a second apart; each note lasts 20 hundredths, so each
  // one comes after a silence.
  std::vector<SampleTime> moments;
  for (int key = 1; key <= 5; ++key) moments.push_back(key * SampleRateHz / 2);
  KeyedHost host(moments);
  ASSERT_TRUE(host.Available());
  {
    Console console(host);
    constexpr float TwentyHundredthsInTicks = 20 * 18.2f / 100;
    for (std::size_t played = 0; played < moments.size();) {
      if (console.ReadKey().empty()) continue;
      console.Tone(262, TwentyHundredthsInTicks);
      ++played;
    }
    while (host.Now() < moments.back() + SampleRateHz / 2) console.ReadKey();
  }
  ASSERT_EQ(host.Arrivals().size(), moments.size());
  for (const SampleTime arrival : host.Arrivals()) {
    SCOPED_TRACE(arrival);
    const auto first = host.Log().BufferFrom(arrival);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->frames, AudioOutput::WantedFrames);
    EXPECT_GE(first->firstSounding, 0);
    EXPECT_LE(first->firstSounding, Synth::LookaheadSamples);
    const auto before = host.Log().BufferFrom(arrival - first->frames);
    ASSERT_TRUE(before.has_value());
    EXPECT_EQ(before->firstSounding, -1) << "the tone came after a silence";
  }
}

INSTANTIATE_TEST_SUITE_P(Drivers, KeyToDeviceTest, ::testing::Values("dummy", "disk"));

}  // namespace
}  // namespace cantoplex
