/*
 * Writes images with WritePng to scratch paths and reads one back, then makes the writer fail
 * through a wrong size, a missing folder and a full disk. Each failure must return false and name
 * the path in the error text, and a refused or broken-off write must leave no file behind.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "output/PngWriter.h"
#include "support/FileSizeLimit.h"
#include "support/ScratchFile.h"
#include "support/PngFile.h"

namespace cantoplex {
namespace {

TEST(PngWriter, PixelsReadBackExactly) {
  RgbImage written{5, 3, {}};
  for (int i = 0; i < written.width * written.height * 3; ++i) {
    // The cast wraps at 256. The bytes begin 0, 122, 244, 111, so swapped channels or shifted
    // pixels would not compare equal.
    written.rgb.push_back(static_cast<std::uint8_t>(i * 37 + (i % 3) * 85));
  }
  ScratchFile file(".png");
  std::string error;
  ASSERT_TRUE(WritePng(file.Path(), written.width, written.height, written.rgb, error)) << error;
  const std::optional<RgbImage> read = ReadPng(file.Path());
  ASSERT_TRUE(read) << file.Path();
  EXPECT_EQ(read->width, written.width);
  EXPECT_EQ(read->height, written.height);
  EXPECT_EQ(read->rgb, written.rgb);
}

TEST(PngWriter, PixelsThatDoNotFitTheSizeAreRefused) {
  const std::vector<std::uint8_t> rgb(5 * 3 * 3);
  // The 45 bytes fit 5 by 3 only. The pair -5 and -3 also multiplies to 15, so a check of the
  // product alone would let it through.
  const struct { int width, height; } cases[] = {{5, 2}, {4, 3}, {0, 0}, {-5, -3}, {15, 0}};
  for (const auto& c : cases) {
    ScratchFile file(".png");
    std::string error;
    EXPECT_FALSE(WritePng(file.Path(), c.width, c.height, rgb, error)) << c.width << "x" << c.height;
    EXPECT_THAT(error, testing::HasSubstr(file.Path()));
    EXPECT_FALSE(std::filesystem::exists(file.Path()));
  }
}

TEST(PngWriter, AFolderThatDoesNotExistIsReported) {
  const std::string path = "/nonexistent-cantoplex-folder/out.png";
  const std::vector<std::uint8_t> rgb(3);
  std::string error;
  EXPECT_FALSE(WritePng(path, 1, 1, rgb, error));
  EXPECT_THAT(error, testing::HasSubstr(path));
}

TEST(PngWriter, AFullDiskIsReportedAndTheHalfFileRemoved) {
  // Noise does not compress, so the file outgrows the limit.
  std::vector<std::uint8_t> rgb(200 * 200 * 3);
  std::uint32_t noise = 1;
  for (std::uint8_t& byte : rgb) {
    noise = noise * 1664525 + 1013904223;
    // Takes the top byte, because the low bits of such a generator repeat after a short period.
    byte = static_cast<std::uint8_t>(noise >> 24);
  }
  ScratchFile file(".png");
  std::string error;
  bool written = true;
  {
    const FileSizeLimit limit(1000);
    written = WritePng(file.Path(), 200, 200, rgb, error);
  }
  EXPECT_FALSE(written);
  EXPECT_THAT(error, testing::HasSubstr(file.Path()));
  EXPECT_FALSE(std::filesystem::exists(file.Path()));
}

}  // namespace
}  // namespace cantoplex
