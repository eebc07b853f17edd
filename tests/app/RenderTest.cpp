#include <gtest/gtest.h>

#include "app/Render.h"
#include "support/ConsoleRig.h"
#include "support/SampleAnalysis.h"

namespace cantoplex {
namespace {

using namespace cantoplex::testing;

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
  // Then the two seconds of silence of the end of Play File: 36 ticks,
  // 1188 periods, 97877 samples.
  EXPECT_EQ(samples.size(), SecondEnd + 97877u);
}

TEST(Render, MissingFileUnsoundableNoteAndUnwritableOutputFail) {
  TempFolder folder;
  WriteWholeFile(folder.File("LOW.SND"), "440, 20\r\n30, 20\r\n");
  EXPECT_EQ(RenderMusicFile(folder.File("NONE.SND"), folder.File("a.wav")), 1);
  EXPECT_EQ(RenderMusicFile(folder.File("LOW.SND"), folder.File("b.wav")), 1);
  EXPECT_FALSE(std::filesystem::exists(folder.File("b.wav")));  // no half-made sound file
  EXPECT_EQ(RenderMusicFile(folder.File("LOW.SND"), folder.File("no/such/folder/c.wav")), 1);
}

}  // namespace
}  // namespace cantoplex
