#include <gtest/gtest.h>

#include "support/ConsoleRig.h"
#include "support/SampleAnalysis.h"

namespace cantoplex {
namespace {

using testing::ConsoleRig;
using testing::ReadWholeFile;
using testing::TempFolder;

struct ToneRig : ConsoleRig {
  explicit ToneRig(const TempFolder& folder, std::string_view script = "wait 1000")
      : ConsoleRig(script, Options(folder)), logPath(folder.File("tones.log")) {}
  static ScriptOptions Options(const TempFolder& folder) {
    ScriptOptions options;
    options.tonesPath = folder.File("tones.log");
    return options;
  }
  // Runs the body with an error handler that notes the number and ends.
  void RunNoting(const std::function<void(Console&)>& body) {
    Run([&](Console& console) {
      console.SetErrorHandler([&](ErrorNumber number) {
        error = NumberOf(number);
        errorAt = Seconds();
        console.Terminate();
      });
      body(console);
    });
  }
  std::string Log() const { return ReadWholeFile(logPath); }
  std::string logPath;
  int error = 0;
  double errorAt = -1;
};

TEST(Tone, SecondToneWaitsForTheFirstAndTheyFollowWithoutAGap) {
  TempFolder folder;
  ToneRig rig(folder);
  double first = -1, second = -1;
  rig.RunNoting([&](Console& console) {
    console.Tone(440, 18.2f);
    first = rig.Seconds();
    console.Tone(440, 18.2f);
    second = rig.Seconds();
  });
  EXPECT_EQ(first, 0.0);
  // 18.2 ticks are 600 timer periods: 49433 samples; the second call returns
  // when fewer than two periods (164 samples) of the first are left.
  EXPECT_EQ(second, (49433.0 - 164.0) / 48000.0);
  EXPECT_EQ(rig.Log(), "0.000000 440 600\n1.029854 440 600\n");
}

// Runs a key script with its sound recorded into the folder's sound.wav.
struct RecordingRig : ConsoleRig {
  RecordingRig(const TempFolder& folder, std::string_view script)
      : ConsoleRig(script, Options(folder)), folder(folder) {}
  static ScriptOptions Options(const TempFolder& folder) {
    ScriptOptions options;
    options.wavPath = folder.File("sound.wav");
    return options;
  }
  std::vector<std::int16_t> Samples() const { return ReadWavSamples(folder.File("sound.wav")); }
  const TempFolder& folder;
};

TEST(Tone, TwoTonesSoundBackToBackEachExactlyItsLength) {
  TempFolder folder;
  RecordingRig rig(folder, "wait 5");
  rig.Run([&](Console& console) {
    console.Tone(440, 18.2f);
    console.Tone(440, 18.2f);
    console.Tone(0, 1.0f);  // silence after them,
    console.Tone(0, 0.1f);  // waited for, so that the second has sounded whole
  });
  const auto samples = rig.Samples();
  const auto runs = SoundRuns(samples);
  // 600 timer periods are 49433 samples; the two tones make one unbroken
  // run of sound, the wave going on through the boundary, and it ends
  // within a step's ringing of the second tone's end.
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].start, 0u);
  EXPECT_NEAR(runs[0].end, 2u * 49433u, RingingSamples);
  EXPECT_NEAR(PitchHz(samples, 0, 49433), 1193180.0 / 2711, 0.05);
  EXPECT_NEAR(PitchHz(samples, 49433, 2 * 49433), 1193180.0 / 2711, 0.05);
}

TEST(Tone, AToneStartedInSilenceRisesAtItsExactMomentInTheRecording) {
  TempFolder folder;
  RecordingRig rig(folder, "wait 1\ntype a\nwait 5");
  rig.Run([&](Console& console) {
    while (console.ReadKey().empty()) {
    }
    console.Tone(37, 18.2f);  // a low tone, whose first half is long and flat
    console.Tone(0, 0.1f);
  });
  const auto samples = rig.Samples();
  // The key comes one second in, and the tone starts that moment. The
  // recording keeps the samples before it open until the tone is known, so
  // the onset is whole: it rings before its moment and passes half its
  // height at the moment itself.
  constexpr std::size_t Start = SampleRateHz;
  ASSERT_GT(samples.size(), Start + 100);
  EXPECT_NE(samples[Start - 1], 0);
  std::size_t at = Start - RingingSamples;
  while (samples[at + 1] < Synth::Amplitude / 2) ++at;
  const double half = Synth::Amplitude / 2.0;
  EXPECT_NEAR(at + (half - samples[at]) / (samples[at + 1] - samples[at]), static_cast<double>(Start), 0.05);
}

TEST(Tone, LengthZeroStopsAtOnceAndTinyLengthsDoNothing) {
  TempFolder folder;
  ToneRig rig(folder);
  rig.RunNoting([&](Console& console) {
    console.Tone(440, 0.02f);  // 22 x 0.02 rounds to 0: nothing, not even a wait
    console.Tone(262, 100.0f);
    console.Tone(262, 0.0f);
    console.Tone(330, 3.64f);  // starts at once: the stop emptied the queue
  });
  EXPECT_EQ(rig.Log(), "0.000000 262 3300\n0.000000 stop\n0.000000 330 120\n");
}

TEST(Tone, LengthErrorsComeBeforeTheWaitAndFrequencyErrorsAfterIt) {
  const struct {
    int frequency;
    float length;
    int error;
    double errorAt;
  } cases[] = {
      {440, -1.0f, 5, 0.0},
      {440, 65535.6f, 5, 0.0},
      {36, 1.0f, 5, (8239.0 - 164.0) / 48000.0},
      {-5, 1.0f, 5, (8239.0 - 164.0) / 48000.0},
      {32768, 1.0f, 5, (8239.0 - 164.0) / 48000.0},
      {37, 1.0f, 0, -1},
      {0, 1.0f, 0, -1},
      {32767, 1.0f, 0, -1},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    ToneRig rig(folder);
    rig.RunNoting([&](Console& console) {
      console.Tone(440, 18.2f / 6);  // 100 periods: 8239 samples
      console.Tone(c.frequency, c.length);
    });
    EXPECT_EQ(rig.error, c.error) << c.frequency << " " << c.length;
    EXPECT_EQ(rig.errorAt, c.errorAt) << c.frequency << " " << c.length;
  }
}

TEST(Tone, LongestLengthIsAcceptedAndLastsSixtyFiveThousandPeriods) {
  TempFolder folder;
  ToneRig rig(folder);
  rig.RunNoting([&](Console& console) { console.Tone(440, 65535.4f); });
  EXPECT_EQ(rig.error, 0);
  EXPECT_EQ(rig.Log(), "0.000000 440 65535\n");
}

}  // namespace
}  // namespace cantoplex
