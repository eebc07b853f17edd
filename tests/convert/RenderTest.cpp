#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "convert/Render.h"
#include "support/ConsoleRig.h"
#include "support/OtherTools.h"
#include "support/SampleAnalysis.h"

namespace cantoplex {
namespace {

using namespace cantoplex::testing;

// 36 ticks of closing silence: 1188 timer periods, 97 877 samples.
constexpr std::size_t ClosingSilenceSamples = 97877;

TEST(Render, TonesHaveThePlayersPitchesAndLengths) {
  TempFolder folder;
  // Written in lower case: the name is found whatever its case.
  WriteWholeFile(folder.File("tune.snd"), "; a tune\r\n440, 20\r\n32000, 10\r\n262,  50\r\n0440,020\r\n");
  ASSERT_EQ(RenderMusicFile(folder.File("TUNE.SND"), folder.File("tune.wav")), 0);
  const auto samples = ReadWavSamples(folder.File("tune.wav"));
  const auto runs = SoundRuns(samples);
  ASSERT_EQ(runs.size(), 2u);  // 440 Hz, then (after the rest) 262 Hz running straight into 440 Hz
  // 20 hundredths: 3.64 ticks, 120 timer periods, 9887 samples; the rest of
  // 10 hundredths 4943; 50 hundredths 24716. The first tone starts the
  // sound; each run ends, and the second begins, within a step's ringing
  // of its tones' moments.
  constexpr std::size_t SecondRun = 9887 + 4943;
  constexpr std::size_t SecondEnd = SecondRun + 24716 + 9887;
  EXPECT_EQ(runs[0].start, 0u);
  EXPECT_NEAR(runs[0].end, 9887u, RingingSamples);
  EXPECT_NEAR(runs[1].start, SecondRun, RingingSamples);
  EXPECT_NEAR(runs[1].end, SecondEnd, RingingSamples);
  EXPECT_NEAR(PitchHz(samples, 0, 9887), 1193180.0 / 2711, 0.5);
  EXPECT_NEAR(PitchHz(samples, SecondRun, SecondRun + 24716), 1193180.0 / 4554, 0.5);
  EXPECT_NEAR(PitchHz(samples, SecondRun + 24716, SecondEnd), 1193180.0 / 2711, 0.5);
  // Then the two seconds of silence of the end of Play File.
  EXPECT_EQ(samples.size(), SecondEnd + ClosingSilenceSamples);
}

TEST(Render, TrimLeavesOutTheClosingSilenceAndNothingElse) {
  TempFolder folder;
  // The tune's own rest at the end stays.
  folder.Put("TUNE.SND", "440, 20\r\n32000, 10\r\n");
  ASSERT_EQ(RenderMusicFile(folder.File("TUNE.SND"), folder.File("whole.wav")), 0);
  ASSERT_EQ(RenderMusicFile(folder.File("TUNE.SND"), folder.File("trim.wav"), {.trim = true}), 0);
  const auto whole = ReadWavSamples(folder.File("whole.wav"));
  const auto trimmed = ReadWavSamples(folder.File("trim.wav"));
  ASSERT_EQ(trimmed.size(), 9887u + 4943u);
  ASSERT_EQ(whole.size(), trimmed.size() + ClosingSilenceSamples);
  EXPECT_TRUE(std::equal(trimmed.begin(), trimmed.end(), whole.begin()));
}

// Runs of sound in decoded samples, which lossy coding leaves neither
// exactly silent between tones nor exactly square: a millisecond counts as
// sound when it holds a sample of more than a third of the square's height.
// A coder's ringing just after an edge belongs to the run it follows.
std::vector<SoundRun> LoudRuns(const std::vector<std::int16_t>& samples) {
  constexpr std::size_t Window = 48;
  constexpr std::size_t LongestRingingGap = 5 * Window;
  constexpr int Loud = 3000;
  std::vector<SoundRun> runs;
  for (std::size_t at = 0; at < samples.size(); at += Window) {
    const std::size_t end = std::min(samples.size(), at + Window);
    const bool loud = std::any_of(samples.begin() + static_cast<std::ptrdiff_t>(at),
                                  samples.begin() + static_cast<std::ptrdiff_t>(end),
                                  [](std::int16_t s) { return std::abs(s) > Loud; });
    if (!loud) continue;
    if (runs.empty() || at - runs.back().end > LongestRingingGap) runs.push_back({at, at});
    runs.back().end = end;
  }
  return runs;
}

TEST(Render, EveryFormatDecodesToTheTonesAndTheLosslessOnesToTheSameSamples) {
  TempFolder folder;
  folder.Put("TUNE.SND", "440, 20\r\n32000, 10\r\n262, 30\r\n32000, 10\r\n880, 20\r\n");
  ASSERT_EQ(RenderMusicFile(folder.File("TUNE.SND"), folder.File("tune.wav")), 0);
  const auto wav = ReadWavSamples(folder.File("tune.wav"));
  const auto tones = SoundRuns(wav);
  ASSERT_EQ(tones.size(), 3u);
  const double pitchesHz[] = {1193180.0 / 2711, 1193180.0 / 4554, 1193180.0 / 1355};

  struct Format {
    const char* extension;
    bool lossless;
  };
  for (const Format format : {Format{".wav", true}, Format{".flac", true}, Format{".ogg", false},
                              Format{".opus", false}, Format{".mp3", false}}) {
    const std::string file = folder.File(std::string("out") + format.extension);
    ASSERT_EQ(RenderMusicFile(folder.File("TUNE.SND"), file), 0) << format.extension;
    const auto decoded = DecodeSound(folder, file);
    if (format.lossless) {
      EXPECT_EQ(decoded, wav) << format.extension;
      continue;
    }
    // Coders delay the sound by a few milliseconds and blur each edge by
    // about as much; the moments are compared with the first tone's start.
    const auto runs = LoudRuns(decoded);
    std::string shown;
    for (const SoundRun& run : runs) shown += " " + std::to_string(run.start) + "-" + std::to_string(run.end);
    ASSERT_EQ(runs.size(), tones.size()) << format.extension << shown;
    constexpr double ToleranceSamples = 5 * 48;
    for (std::size_t i = 0; i < tones.size(); ++i) {
      EXPECT_NEAR(static_cast<double>(runs[i].start - runs[0].start), static_cast<double>(tones[i].start),
                  ToleranceSamples)
          << format.extension << " tone " << i;
      EXPECT_NEAR(static_cast<double>(runs[i].end - runs[i].start), static_cast<double>(tones[i].end - tones[i].start),
                  ToleranceSamples)
          << format.extension << " tone " << i;
      const std::size_t quarter = (runs[i].end - runs[i].start) / 4;
      EXPECT_NEAR(PitchHz(decoded, runs[i].start + quarter, runs[i].end - quarter), pitchesHz[i], pitchesHz[i] * 0.005)
          << format.extension << " tone " << i;
    }
  }
}

TEST(Render, FailuresLeaveNoFileAndTheOldOneAsItWas) {
  TempFolder folder;
  folder.Put("LOW.SND", "440, 20\r\n30, 20\r\n");
  folder.Put("OK.SND", "440, 20\r\n");
  folder.Put("old.wav", "the old sound");
  folder.Put("old.flac", "the old sound");
  EXPECT_EQ(RenderMusicFile(folder.File("NONE.SND"), folder.File("old.wav")), 1);
  EXPECT_EQ(RenderMusicFile(folder.File("LOW.SND"), folder.File("old.wav")), 1);
  EXPECT_EQ(RenderMusicFile(folder.File("LOW.SND"), folder.File("old.flac"), {.trim = true}), 1);
  EXPECT_EQ(RenderMusicFile(folder.File("OK.SND"), folder.File("no/such/folder/c.wav")), 1);
  EXPECT_EQ(RenderMusicFile(folder.File("OK.SND"), folder.File("no/such/folder/c.mid")), 1);
  EXPECT_EQ(folder.Bytes("old.wav"), "the old sound");
  EXPECT_EQ(folder.Bytes("old.flac"), "the old sound");
  EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"LOW.SND", "OK.SND", "old.flac", "old.wav"}));
}

}  // namespace
}  // namespace cantoplex
