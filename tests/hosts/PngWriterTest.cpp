/*
 * Checks WritePng by reading its file back with libpng and comparing size and pixels, and by
 * giving it sizes, a folder or a disk it cannot use. In the failing cases it must return false,
 * name the path in the error and, where checked, leave no file.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "hosts/PngWriter.h"
#include "hosts/FileSizeLimit.h"
#include "hosts/ScratchFile.h"

namespace cantoplex {
namespace {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;
};

// A failed read marks the test as failed and returns what there is, so the caller's comparisons
// still run.
Image ReadPng(const std::string& path) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  Image out;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
    ADD_FAILURE() << path << ": " << image.message;
    return out;
  }
  // The format must be set before PNG_IMAGE_SIZE, which works out the buffer from it: 5 x 3 pixels
  // in RGB take 45 bytes.
  image.format = PNG_FORMAT_RGB;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.rgb.resize(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr) == 0) {
    ADD_FAILURE() << path << ": " << image.message;
  }
  return out;
}

TEST(PngWriter, PixelsReadBackExactly) {
  Image written{5, 3, {}};
  for (int i = 0; i < written.width * written.height * 3; ++i) {
    written.rgb.push_back(static_cast<std::uint8_t>(i * 37 + (i % 3) * 85));
  }
  ScratchFile file(".png");
  std::string error;
  ASSERT_TRUE(WritePng(file.Path(), written.width, written.height, written.rgb, error)) << error;
  const Image read = ReadPng(file.Path());
  EXPECT_EQ(read.width, written.width);
  EXPECT_EQ(read.height, written.height);
  EXPECT_EQ(read.rgb, written.rgb);
}

TEST(PngWriter, PixelsThatDoNotFitTheSizeAreRefused) {
  const std::vector<std::uint8_t> rgb(5 * 3 * 3);
  const struct {
    // The buffer holds 45 bytes. -5 x -3 x 3 is 45 too, so a check of the product alone would let
    // that size through.
    int width, height;
  } cases[] = {{5, 2}, {4, 3}, {0, 0}, {-5, -3}, {15, 0}};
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
    // The top byte is used because the low bits of such a generator repeat after a few steps.
    byte = static_cast<std::uint8_t>(noise >> 24);
  }
  ScratchFile file(".png");
  std::string error;
  bool written = true;
  {
    // Uncompressed, the pixels are 120000 bytes, far over 1000.
    const FileSizeLimit limit(1000);
    written = WritePng(file.Path(), 200, 200, rgb, error);
  }
  EXPECT_FALSE(written);
  EXPECT_THAT(error, testing::HasSubstr(file.Path()));
  EXPECT_FALSE(std::filesystem::exists(file.Path()));
}

}  // namespace
}  // namespace cantoplex
