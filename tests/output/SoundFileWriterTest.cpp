/*
 * Sends samples through SoundFileWriter's Open, Write and Commit and decodes the result with other
 * tools to compare it. The extension picks the format, and capitals work too, as OUT.FLAC shows.
 * An old file keeps its bytes until Commit succeeds, and after a failure Write and Commit go on
 * returning false.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "console/TempFolder.h"
#include "support/FileSizeLimit.h"
#include "output/SoundFileWriter.h"
#include "support/OtherTools.h"
#include "support/SampleAnalysis.h"

namespace cantoplex {
namespace {

using namespace cantoplex::testing;

std::vector<std::int16_t> TestSamples() {
  std::vector<std::int16_t> samples;
  // The cast wraps into 16 bits: sample 8 is 30584, but sample 9 would be 38503 and becomes
  // -27033.
  for (int i = 0; i < 10000; ++i) samples.push_back(static_cast<std::int16_t>(i * 7919 - 32768));
  // Puts the lowest and highest values side by side, the widest step 16 bits allow.
  samples[1] = -32768;
  samples[2] = 32767;
  return samples;
}

TEST(SoundFileWriter, SamplesWrittenPieceByPieceReadBackFromWavAndFlac) {
  TempFolder folder;
  const std::vector<std::int16_t> samples = TestSamples();
  // Both formats are lossless, so the samples can be compared for equality.
  for (const char* name : {"out.wav", "OUT.FLAC"}) {
    SoundFileWriter writer;
    ASSERT_TRUE(writer.Open(folder.File(name))) << writer.Error();
    const std::span<const std::int16_t> all(samples);
    EXPECT_TRUE(writer.Write(all.first(3)));
    // An empty piece must succeed and add nothing between its neighbours.
    EXPECT_TRUE(writer.Write(all.subspan(3, 0)));
    EXPECT_TRUE(writer.Write(all.subspan(3)));
    ASSERT_TRUE(writer.Commit()) << writer.Error();
    EXPECT_EQ(DecodeSound(folder, folder.File(name)), samples) << name;
  }
  // A plain 44-byte header: mono, 16 bits, 48 000 samples a second.
  EXPECT_EQ(ReadWavSamples(folder.File("out.wav")), samples);
}

TEST(SoundFileWriter, AFileWithNoSamplesIsAValidEmptySound) {
  TempFolder folder;
  SoundFileWriter writer;
  ASSERT_TRUE(writer.Open(folder.File("empty.wav")));
  ASSERT_TRUE(writer.Commit());
  // With no samples only the header is left: 12 bytes for RIFF, 24 for the format chunk and 8 to
  // open the data chunk.
  EXPECT_EQ(folder.Bytes("empty.wav").size(), 44u);
  EXPECT_EQ(CommandStatus("sox '" + folder.File("empty.wav") + "' -n 2>/dev/null"), 0);
}

TEST(SoundFileWriter, OnlyACommittedFileTakesTheOldOnesPlace) {
  TempFolder folder;
  folder.Put("tune.ogg", "old");
  {
    SoundFileWriter writer;
    ASSERT_TRUE(writer.Open(folder.File("tune.ogg")));
    ASSERT_TRUE(writer.Write(TestSamples()));
  }
  EXPECT_EQ(folder.Bytes("tune.ogg"), "old");
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"tune.ogg"});
}

TEST(SoundFileWriter, FailuresAreReportedWithTheFileAndLaterCallsFail) {
  TempFolder folder;
  const std::vector<std::int16_t> samples(100000, 5);
  SoundFileWriter unknown;
  EXPECT_FALSE(unknown.Open(folder.File("tune.aiff")));
  EXPECT_EQ(unknown.Error(), folder.File("tune.aiff") + ": the extension is none of .wav, .flac, .ogg, .opus, .mp3");
  SoundFileWriter missing;
  EXPECT_FALSE(missing.Open(folder.File("none/tune.wav")));
  EXPECT_EQ(missing.Error(), folder.File("none/tune.wav") + ": No such file or directory");
  EXPECT_FALSE(missing.Write(samples));
  EXPECT_FALSE(missing.Commit());

  folder.Put("full.wav", "old");
  SoundFileWriter full;
  ASSERT_TRUE(full.Open(folder.File("full.wav")));
  bool written = true;
  {
    const FileSizeLimit limit(1000);
    // The failure may show in Write or only in Commit, and either will do; a failed Write skips
    // the Commit.
    written = full.Write(samples) && full.Commit();
  }
  EXPECT_FALSE(written);
  EXPECT_NE(full.Error().find(folder.File("full.wav")), std::string::npos) << full.Error();
  // The limit no longer applies here, so only the remembered failure can refuse this write.
  EXPECT_FALSE(full.Write(samples));
  EXPECT_EQ(folder.Bytes("full.wav"), "old");
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"full.wav"});
}

}  // namespace
}  // namespace cantoplex
