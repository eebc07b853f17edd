#include "hosts/live/AudioOutput.h"

#include <gtest/gtest.h>

#include <thread>

#include "support/ScratchFile.h"
#include "hosts/live/AudioDriver.h"
#include "support/SampleAnalysis.h"

namespace cantoplex {
namespace {

// In short steps, as a host woken by the device does: SDL's dummy and disk
// drivers take their buffers faster than real time.
void SleepUntil(const AudioOutput& audio, SampleTime moment) {
  while (audio.Now() < moment) {
    std::this_thread::sleep_for(std::min(audio.RealTimeUntil(moment), std::chrono::milliseconds(2)));
  }
}

struct PlayedTone {
  int frequencyHz;
  SampleTime start;
  SampleTime end;
};

// Queues tones back to back as the program does: each as late as the lead
// allows, measured on the output's own clock.
std::vector<PlayedTone> PlayInSequence(AudioOutput& audio, const std::vector<int>& frequencies,
                                       SampleTime lengthSamples) {
  std::vector<PlayedTone> played;
  SampleTime lastEnd = 0;
  for (const int frequencyHz : frequencies) {
    SleepUntil(audio, lastEnd - audio.LeadSamples());
    const SampleTime start = std::max(audio.Now(), lastEnd);
    audio.AddTone(WholeSampleSpan(start, start + lengthSamples, frequencyHz));
    played.push_back({frequencyHz, start, start + lengthSamples});
    lastEnd = start + lengthSamples;
  }
  SleepUntil(audio, lastEnd + SampleRateHz / 20);
  return played;
}

TEST(AudioOutputTest, TonesQueuedJustInTimeFollowEachOtherWithoutAGapOnTheDevice) {
  ScratchFile file(".raw");
  const AudioDriver driver("disk", file.Path());
  std::vector<PlayedTone> played;
  {
    AudioOutput audio;
    ASSERT_TRUE(audio.Available()) << audio.Description();
    // The program runs ahead of the sound by the lead: it stays unnoticeable.
    EXPECT_LE(audio.LeadSamples(), SampleRateHz / 20);
    played = PlayInSequence(audio, {440, 660, 880, 523}, SampleRateHz / 8);
  }
  const std::vector<std::int16_t> samples = ReadRawSamples(file.Path());
  const std::vector<SoundRun> runs = SoundRuns(samples);
  ASSERT_EQ(runs.size(), 1u) << "a gap between the tones";
  // The device plays each moment a lookahead late, and the sound rings
  // around the first start and the last end.
  constexpr SampleTime Late = Synth::LookaheadSamples;
  EXPECT_NEAR(runs[0].start, played.front().start + Late, RingingSamples);
  EXPECT_NEAR(runs[0].end, played.back().end + Late, RingingSamples);
  for (const PlayedTone& tone : played) {
    const auto from = static_cast<std::size_t>(tone.start + Late);
    const auto to = static_cast<std::size_t>(tone.end + Late);
    EXPECT_NEAR(PitchHz(samples, from, to), tone.frequencyHz, 10) << tone.frequencyHz;
  }
}

TEST(AudioOutputTest, StopCutsTheSoundAtTheMomentGiven) {
  ScratchFile file(".raw");
  const AudioDriver driver("disk", file.Path());
  SampleTime stoppedAt = 0;
  {
    AudioOutput audio;
    ASSERT_TRUE(audio.Available()) << audio.Description();
    const SampleTime start = audio.Now() + audio.LeadSamples();
    audio.AddTone(WholeSampleSpan(start, start + SampleRateHz, 440));
    SleepUntil(audio, start + SampleRateHz / 10);
    // A moment the device has not taken yet, so that the cut falls on it
    // exactly: the device may take its next buffer at any time.
    stoppedAt = audio.Now() + audio.LeadSamples();
    audio.StopAt(stoppedAt);
    SleepUntil(audio, stoppedAt + SampleRateHz / 10);
  }
  const std::vector<SoundRun> runs = SoundRuns(ReadRawSamples(file.Path()));
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_NEAR(runs[0].end, stoppedAt + Synth::LookaheadSamples, RingingSamples);
}

TEST(AudioOutputTest, WithoutADeviceTheClockFollowsRealTimeInSilence) {
  ScratchFile file(".raw");
  const AudioDriver driver("no-such-driver", file.Path());
  AudioOutput audio;
  EXPECT_FALSE(audio.Available());
  EXPECT_EQ(audio.LeadSamples(), 0);
  EXPECT_FALSE(audio.Opened());
  EXPECT_NE(audio.NoDeviceNote().find("no-such-driver"), std::string::npos) << audio.NoDeviceNote();
  EXPECT_EQ(audio.LostNote(), "");
  audio.AddTone(WholeSampleSpan(0, SampleRateHz, 440));  // dropped, not kept for ever
  const auto before = std::chrono::steady_clock::now();
  const SampleTime start = audio.Now();
  SleepUntil(audio, start + SampleRateHz / 10);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
  EXPECT_GE(seconds, 0.099);
  EXPECT_LT(seconds, 0.5);
}

TEST(AudioOutputTest, SuspendingHoldsTheClock) {
  ScratchFile file(".raw");
  for (const char* name : {"disk", "no-such-driver"}) {
    const AudioDriver driver(name, file.Path());
    AudioOutput audio;
    audio.Suspend(true);
    const SampleTime held = audio.Now();
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_LE(audio.Now() - held, 2 * AudioOutput::MostFrames) << name;
    audio.Suspend(false);
    SleepUntil(audio, held + SampleRateHz / 20);
    EXPECT_GE(audio.Now(), held + SampleRateHz / 20) << name;
  }
}

TEST(AudioOutputTest, WakeUpComesOnceTheDeviceReachesTheMoment) {
  ScratchFile file(".raw");
  const AudioDriver driver("disk", file.Path());
  AudioOutput audio;
  ASSERT_TRUE(audio.Available());
  std::atomic<SampleTime> wokenAt{-1};
  audio.SetWakeUp([&] { wokenAt = audio.Now(); });
  const SampleTime moment = audio.Now() + SampleRateHz / 20;
  audio.WakeAt(moment);
  SleepUntil(audio, moment + SampleRateHz / 20);
  EXPECT_GE(wokenAt.load(), moment);
  EXPECT_LT(wokenAt.load(), moment + 2 * AudioOutput::MostFrames);
}

}  // namespace
}  // namespace cantoplex
