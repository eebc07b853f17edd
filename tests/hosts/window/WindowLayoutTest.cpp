#include "hosts/window/WindowLayout.h"

#include <gtest/gtest.h>

namespace cantoplex {
namespace {

struct LayoutCase {
  int outputWidth;
  int outputHeight;
  bool pixelExact;
  WindowLayout expected;
};

class WindowLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(WindowLayoutTest, PlacesThePicture) {
  const LayoutCase& c = GetParam();
  const WindowLayout layout = LayoutFor(c.outputWidth, c.outputHeight, c.pixelExact);
  EXPECT_EQ(layout.scaleX, c.expected.scaleX);
  EXPECT_EQ(layout.scaleY, c.expected.scaleY);
  EXPECT_EQ(layout.picture, c.expected.picture);
}

INSTANTIATE_TEST_SUITE_P(Shapes, WindowLayoutTest,
                         ::testing::Values(
                             // The period shape at its own size: one whole-number step up in
                             // height, then smoothly from 350 to 480 rows.
                             LayoutCase{640, 480, false, {1, 1, {0, 0, 640, 480}}},
                             // Twice that: each direction doubles, 700 rows stretch to 960.
                             LayoutCase{1280, 960, false, {2, 2, {0, 0, 1280, 960}}},
                             // A wide full-HD screen: black bars left and right; 1440 rows hold
                             // four whole 350-row pictures, 1920 columns three.
                             LayoutCase{2560, 1440, false, {3, 4, {320, 0, 1920, 1440}}},
                             LayoutCase{1920, 1080, false, {2, 3, {240, 0, 1440, 1080}}},
                             // A tall window: bars above and below.
                             LayoutCase{800, 1000, false, {1, 1, {0, 200, 800, 600}}},
                             // Smaller than the picture: it shrinks smoothly from its own size.
                             LayoutCase{400, 300, false, {1, 1, {0, 0, 400, 300}}},
                             // Odd sizes round the 4:3 box to the nearest pixel and centre it.
                             LayoutCase{1001, 1001, false, {1, 2, {0, 125, 1001, 751}}},
                             // Pixel-exact: one scale, as large as fits both ways, centred.
                             LayoutCase{1280, 700, true, {2, 2, {0, 0, 1280, 700}}},
                             LayoutCase{1920, 1080, true, {3, 3, {0, 15, 1920, 1050}}},
                             LayoutCase{1300, 2000, true, {2, 2, {10, 650, 1280, 700}}},
                             LayoutCase{600, 300, true, {1, 1, {-20, -25, 640, 350}}}));

TEST(InitialWindowSizeTest, TakesTheLargestMultipleThatFitsTheDesktop) {
  EXPECT_EQ(InitialWindowSize(1920, 1050, false), (WindowSize{1280, 960}));
  EXPECT_EQ(InitialWindowSize(1366, 738, false), (WindowSize{640, 480}));
  EXPECT_EQ(InitialWindowSize(1920, 1050, true), (WindowSize{1280, 700}));
  EXPECT_EQ(InitialWindowSize(3840, 2100, true), (WindowSize{3200, 1750}));
  EXPECT_EQ(InitialWindowSize(320, 200, true), (WindowSize{640, 350}));  // never below the picture's own size
}

}  // namespace
}  // namespace cantoplex
