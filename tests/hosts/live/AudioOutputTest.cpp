#include "hosts/live/AudioOutput.h"

#include <gtest/gtest.h>

#include <thread>

#include "hosts/live/AudioDriver.h"
#include "hosts/live/HandoverLog.h"
#include "support/SampleAnalysis.h"
#include "support/ScratchFile.h"

namespace cantoplex {
namespace {

// In short steps, as a host woken by the device does: SDL's dummy and disk
// drivers take their buffers faster than real time.
void SleepUntil(const AudioOutput& audio, SampleTime moment) {
  while (audio.Now() < moment) {
    std::this_thread::sleep_for(std::min(audio.RealTimeUntil(moment), std::chrono::milliseconds(2)));
  }
}

// As a host waits: the device may rest before each short sleep.
void IdleUntil(AudioOutput& audio, SampleTime moment) {
  for (;;) {
    audio.RestIfQuiet();
    if (audio.Now() >= moment) return;
    std::this_thread::sleep_for(std::min(audio.RealTimeUntil(moment), std::chrono::milliseconds(2)));
  }
}

// How far the clock moves over a stretch of real time, beside how long the
// stretch really lasted (a busy machine may sleep longer than asked).
struct Advance {
  SampleTime clockSamples = 0;
  SampleTime realSamples = 0;
};

SampleTime RealSamplesSince(std::chrono::steady_clock::time_point before) {
  const std::chrono::duration<double> lasted = std::chrono::steady_clock::now() - before;
  return static_cast<SampleTime>(lasted.count() * SampleRateHz);
}

Advance ClockAdvanceOver(const AudioOutput& audio, std::chrono::milliseconds time) {
  const auto before = std::chrono::steady_clock::now();
  const SampleTime from = audio.Now();
  std::this_thread::sleep_for(time);
  const SampleTime to = audio.Now();
  return {to - from, RealSamplesSince(before)};
}

// The clock follows real time, to within the moments its readings were taken.
void ExpectRealTime(const Advance& advance) {
  EXPECT_LE(advance.clockSamples, advance.realSamples + 1);
  EXPECT_GE(advance.clockSamples, advance.realSamples - SampleRateHz / 500);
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

// An idle program must not keep the device waking for buffers of silence:
// once nothing has sounded for the rest time the device rests (closed, or
// held in its callback), the clock goes on in real time, and the next tone
// wakes it and starts in the first buffer it takes, as a tone after a
// silence does on a device that never rested.
TEST(AudioOutputTest, AQuietDeviceRestsUntilTheNextToneWhichStartsItsFirstBuffer) {
  for (const char* name : {"dummy", "disk"}) {
    SCOPED_TRACE(name);
    ScratchFile file(".raw");
    const AudioDriver driver(name, file.Path());
    constexpr SampleTime RestAfter = SampleRateHz / 2;
    AudioOutput audio(RestAfter);
    ASSERT_TRUE(audio.Available()) << audio.Description();
    const HandoverLog log(audio);
    const SampleTime start = audio.Now() + audio.LeadSamples();
    const SampleTime end = start + SampleRateHz / 5;
    audio.AddTone(WholeSampleSpan(start, end, 440));
    IdleUntil(audio, end + RestAfter / 5);
    EXPECT_FALSE(audio.Resting()) << "rested before the rest time after the sound had passed";
    IdleUntil(audio, end + 2 * RestAfter);
    ASSERT_TRUE(audio.Resting());
    EXPECT_TRUE(audio.Available());
    EXPECT_TRUE(audio.Opened());
    ExpectRealTime(ClockAdvanceOver(audio, std::chrono::milliseconds(50)));
    audio.Suspend(true);
    EXPECT_LE(ClockAdvanceOver(audio, std::chrono::milliseconds(30)).clockSamples, 1);
    audio.Suspend(false);

    const auto queuedAt = std::chrono::steady_clock::now();
    const SampleTime next = audio.Now();
    audio.AddTone(WholeSampleSpan(next, next + SampleRateHz / 10, 660));
    const SampleTime queueingSamples = RealSamplesSince(queuedAt);
    EXPECT_FALSE(audio.Resting());
    SleepUntil(audio, next + SampleRateHz / 5);
    const auto first = log.BufferFrom(next);
    ASSERT_TRUE(first.has_value());
    // The device's count goes on from the moment the tone was queued at.
    EXPECT_GE(first->from, next);
    EXPECT_LE(first->from - next, queueingSamples + 1);
    EXPECT_GE(first->firstSounding, 0);
    EXPECT_LE(first->firstSounding, Synth::LookaheadSamples);
    EXPECT_EQ(audio.LostNote(), "");
  }
}

// The disk driver starts its file anew whenever it opens, so it rests held
// rather than closed: its file keeps the whole sound, the rest left out.
TEST(AudioOutputTest, TheDiskDriversFileKeepsTheSoundBeforeAndAfterARest) {
  ScratchFile file(".raw");
  const AudioDriver driver("disk", file.Path());
  {
    AudioOutput audio(SampleRateHz / 20);
    ASSERT_TRUE(audio.Available()) << audio.Description();
    for (const int frequencyHz : {440, 660}) {
      const SampleTime start = audio.Now() + audio.LeadSamples();
      audio.AddTone(WholeSampleSpan(start, start + SampleRateHz / 10, frequencyHz));
      IdleUntil(audio, start + SampleRateHz / 2);
      ASSERT_TRUE(audio.Resting()) << frequencyHz;
    }
  }
  const std::vector<std::int16_t> samples = ReadRawSamples(file.Path());
  const std::vector<SoundRun> runs = SoundRuns(samples);
  ASSERT_EQ(runs.size(), 2u);
  for (std::size_t r = 0; r < runs.size(); ++r) {
    EXPECT_NEAR(static_cast<double>(runs[r].end - runs[r].start), SampleRateHz / 10, 2 * RingingSamples);
    EXPECT_NEAR(PitchHz(samples, runs[r].start, runs[r].end), r == 0 ? 440 : 660, 10);
  }
}

// A device that cannot be opened again after its rest has gone away: the
// program goes on silently with the same timing, and says so at the end.
// ALSA's null device opens by name, and a name that is no device does not.
TEST(AudioOutputTest, ADeviceThatCannotOpenAgainCountsAsGoneAway) {
  ScratchFile file(".raw");
  const AudioDriver driver("alsa", file.Path());
  setenv("AUDIODEV", "null", 1);
  {
    AudioOutput audio(SampleRateHz / 20);
    ASSERT_TRUE(audio.Available()) << audio.Description();
    IdleUntil(audio, SampleRateHz / 5);
    ASSERT_TRUE(audio.Resting());
    setenv("AUDIODEV", "cantoplex-no-such-device", 1);
    const SampleTime now = audio.Now();
    audio.AddTone(WholeSampleSpan(now, now + SampleRateHz, 440));
    EXPECT_FALSE(audio.Available());
    EXPECT_FALSE(audio.Resting());
    EXPECT_EQ(audio.LeadSamples(), 0);
    EXPECT_NE(audio.LostNote(), "");
    ExpectRealTime(ClockAdvanceOver(audio, std::chrono::milliseconds(50)));
  }
  unsetenv("AUDIODEV");
}

}  // namespace
}  // namespace cantoplex
