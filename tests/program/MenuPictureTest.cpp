#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "console/Palette.h"
#include "shell/BannerModel.h"
#include "support/PngFile.h"
#include "support/ProgramRun.h"

namespace cantoplex {
namespace {

using testing::BannerAttribute;
using testing::ProgramRun;

constexpr int Width = 640;
constexpr int Height = 350;

// The pixels of a picture of the program's size; a failure otherwise.
std::vector<Rgb> ReadPngPixels(const std::string& path) {
  std::vector<Rgb> pixels;
  const std::optional<RgbImage> image = ReadPng(path);
  if (!image) {
    ADD_FAILURE() << path << " is not a PNG";
    return pixels;
  }
  if (image->width != Width || image->height != Height) {
    ADD_FAILURE() << path << " is " << image->width << "x" << image->height;
    return pixels;
  }
  const std::vector<std::uint8_t>& bytes = image->rgb;
  for (std::size_t i = 0; i + 2 < bytes.size(); i += 3) pixels.push_back({bytes[i], bytes[i + 1], bytes[i + 2]});
  return pixels;
}

// The colour of an attribute once start-up has put light grey into the
// background entry: the untouched pixels and the background of text cells
// look like the panel.
Rgb Colour(int attribute) { return EgaColour(attribute == 0 ? 7 : DefaultPalette[attribute]); }

// The labels of the menu and the maker's name are red; every other text of
// the menu screen is blue.
int TextForeground(int row, int column) {
  const bool maker = row == 3 && column >= 5 && column <= 12;
  const bool label = row >= 6 && row <= 9 && column <= 3;
  return maker || label ? 4 : 1;
}

TEST(MenuPicture, TheStartScreenIsTheBannerPixelForPixel) {
  ProgramRun run("wait 1\n", "start.png");
  ASSERT_EQ(run.status, 0) << run.errors;
  const std::vector<Rgb> pixels = ReadPngPixels(run.folder.File("start.png"));
  ASSERT_EQ(pixels.size(), std::size_t{Width} * Height);
  ProgramRun text("wait 1\n");
  const std::vector<std::string>& rows = text.screen;

  int mismatches = 0;
  for (int y = 0; y < Height; ++y) {
    for (int x = 0; x < Width; ++x) {
      const int row = y / 14 + 1;
      const int column = x / 8 + 1;
      const std::string& line = rows[row];
      const bool character = column <= static_cast<int>(line.size()) && line[column - 1] != ' ';
      // The line input's cursor after "Choice? " inverts the panel's pixels
      // in the blue of the prompt.
      const bool inputCursor = row == 11 && column == 10;
      const Rgb seen = pixels[y * Width + x];
      const bool expected = character     ? seen == Colour(0) || seen == Colour(TextForeground(row, column))
                            : inputCursor ? seen == Colour(BannerAttribute(x, y) ^ 1)
                                          : seen == Colour(BannerAttribute(x, y));
      if (!expected && ++mismatches <= 5) ADD_FAILURE() << "pixel " << x << "," << y;
    }
  }
  EXPECT_EQ(mismatches, 0);
  // The tips of the rule.
  EXPECT_EQ(pixels[56 * Width + 0], Colour(15));
  EXPECT_EQ(pixels[56 * Width + 1], Colour(8));
  EXPECT_EQ(pixels[59 * Width + 639], Colour(8));
  EXPECT_EQ(pixels[59 * Width + 638], Colour(15));
}

}  // namespace
}  // namespace cantoplex
