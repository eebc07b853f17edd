/*
 * Writes WAV files with WavWriter and takes them apart byte by byte. ReadWav splits a file into
 * its constant header fields, the two size fields and the samples; the constant part is compared
 * with MonoPcm48k and the sizes with the number of samples. Other cases leave the writer open,
 * give it a bad folder or cut off its disk space, to see what it reports.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "hosts/FileSizeLimit.h"
#include "hosts/ScratchFile.h"
#include "hosts/WavWriter.h"

namespace cantoplex {
namespace {

using Bytes = std::vector<unsigned char>;

Bytes ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The least significant byte comes first, so the loop goes from the last byte down: 80 BB 00 00
// gives 0xBB80, or 48000. Four bytes must be there from at on.
std::uint32_t U32At(const Bytes& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | bytes[at + i];
  return value;
}

// The 44-byte header of a mono 16-bit 48 kHz file whose sizes are left out,
// and its samples read back.
struct ReadBack {
  Bytes fixedFields;
  std::uint32_t riffSize = 0;
  std::uint32_t dataSize = 0;
  std::vector<std::int16_t> samples;
};

ReadBack ReadWav(const std::string& path) {
  const Bytes bytes = ReadBytes(path);
  ReadBack wav;
  // A file too short for a header yields an empty result, which fails the comparisons instead of
  // being read past its end.
  if (bytes.size() < 44) return wav;
  wav.fixedFields.assign(bytes.begin(), bytes.begin() + 44);
  std::fill(wav.fixedFields.begin() + 4, wav.fixedFields.begin() + 8, 0);
  std::fill(wav.fixedFields.begin() + 40, wav.fixedFields.end(), 0);
  wav.riffSize = U32At(bytes, 4);
  wav.dataSize = U32At(bytes, 40);
  for (std::size_t i = 44; i + 1 < bytes.size(); i += 2) {
    wav.samples.push_back(static_cast<std::int16_t>(bytes[i] | bytes[i + 1] << 8));
  }
  return wav;
}

const Bytes MonoPcm48k = {
    'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ',
    16, 0, 0, 0,         // format block size
    1, 0, 1, 0,          // PCM, one channel
    0x80, 0xBB, 0, 0,    // 48000 samples a second
    0x00, 0x77, 1, 0,    // 96000 bytes a second
    2, 0, 16, 0,         // two bytes a frame, 16 bits a sample
    'd', 'a', 't', 'a', 0, 0, 0, 0,
};

TEST(WavWriter, SamplesWrittenPieceByPieceReadBack) {
  std::vector<std::int16_t> samples;
  // The values first wrap past 16 bits at i = 9, where 38503 becomes -27033; the two extremes are
  // then set by hand.
  for (int i = 0; i < 10000; ++i) samples.push_back(static_cast<std::int16_t>(i * 7919 - 32768));
  samples[1] = -32768;
  samples[2] = 32767;

  ScratchFile file(".wav");
  WavWriter writer;
  ASSERT_TRUE(writer.Open(file.Path())) << writer.Error();
  const std::span<const std::int16_t> all(samples);
  EXPECT_TRUE(writer.Write(all.first(3)));
  EXPECT_TRUE(writer.Write(all.subspan(3, 0)));
  EXPECT_TRUE(writer.Write(all.subspan(3)));  // more than one block at once
  ASSERT_TRUE(writer.Close()) << writer.Error();

  const ReadBack wav = ReadWav(file.Path());
  EXPECT_EQ(wav.fixedFields, MonoPcm48k);
  EXPECT_EQ(wav.dataSize, 2 * samples.size());
  // The RIFF size leaves out its own field and the four bytes before it: 44 - 8 = 36, and with
  // 20000 bytes of samples 20036.
  EXPECT_EQ(wav.riffSize, 36 + 2 * samples.size());
  EXPECT_EQ(wav.samples, samples);
}

TEST(WavWriter, AFileWithNoSamplesIsAValidEmptySound) {
  ScratchFile file(".wav");
  WavWriter writer;
  ASSERT_TRUE(writer.Open(file.Path()));
  ASSERT_TRUE(writer.Close());
  const ReadBack wav = ReadWav(file.Path());
  EXPECT_EQ(wav.fixedFields, MonoPcm48k);
  EXPECT_EQ(wav.riffSize, 36u);
  EXPECT_EQ(wav.dataSize, 0u);
}

TEST(WavWriter, AWriterLeftOpenStillFinishesItsFile) {
  ScratchFile file(".wav");
  {
    // Close() is not called here: leaving the block destroys the writer, which has to fill in the
    // sizes before the file is read.
    WavWriter writer;
    ASSERT_TRUE(writer.Open(file.Path()));
    const std::int16_t samples[] = {1, -2, 3};
    ASSERT_TRUE(writer.Write(samples));
  }
  const ReadBack wav = ReadWav(file.Path());
  EXPECT_EQ(wav.dataSize, 6u);
  EXPECT_EQ(wav.samples, (std::vector<std::int16_t>{1, -2, 3}));
}

TEST(WavWriter, AFolderThatDoesNotExistIsReported) {
  const std::string path = "/nonexistent-cantoplex-folder/out.wav";
  WavWriter writer;
  EXPECT_FALSE(writer.Open(path));
  EXPECT_THAT(writer.Error(), testing::HasSubstr(path));
  const std::int16_t samples[] = {1};
  EXPECT_FALSE(writer.Write(samples));
  EXPECT_FALSE(writer.Close());
}

TEST(WavWriter, AFullDiskIsReportedAndLaterWritesFail) {
  ScratchFile file(".wav");
  WavWriter writer;
  ASSERT_TRUE(writer.Open(file.Path()));
  const std::vector<std::int16_t> samples(100000, 5);
  bool written = true;
  {
    const FileSizeLimit limit(1000);
    // The failure may show up in Write or not until Close, so either counts.
    written = writer.Write(samples) && writer.Close();
  }
  EXPECT_FALSE(written);
  EXPECT_THAT(writer.Error(), testing::HasSubstr(file.Path()));
  // The limit's block has ended, yet the writer must go on refusing after its error.
  EXPECT_FALSE(writer.Write(samples));
}

}  // namespace
}  // namespace cantoplex
