// What the window shows of itself under a virtual X server: its least size,
// its colours, and a title that says when there is no sound.

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "hosts/shared/ContrastColours.h"
#include "hosts/window/SizeHintsWindowManager.h"
#include "hosts/window/WindowProgram.h"

namespace cantoplex {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

struct SizeCase {
  const char* name;
  std::vector<std::string> options;
  const char* renderer;  // SDL's choice when empty: one that may make the window anew
  int leastWidth;
  int leastHeight;
};

class WindowMinimumSizeSystemTest : public WindowSystemTest, public ::testing::WithParamInterface<SizeCase> {};

// The window asks the window manager never to make it smaller than the
// picture at scale 1, so every pixel of it shows.
TEST_P(WindowMinimumSizeSystemTest, TheWindowManagerKeepsThePictureWhole) {
  const SizeCase& c = GetParam();
  const SizeHintsWindowManager manager(x_.Display());
  ASSERT_TRUE(manager.Started());
  WindowStart start;
  start.options = c.options;
  start.environment = {{"SDL_RENDER_DRIVER", c.renderer}};
  WindowProgram program(x_, start);
  ASSERT_TRUE(program.Ready()) << program.Output();
  const std::string window = std::to_string(program.Window());
  ASSERT_TRUE(x_.Xdotool({"windowsize", window, "300", "200"}));
  std::optional<std::pair<int, int>> size;
  for (int tries = 0; tries < 50; ++tries) {
    size = x_.Size(program.Window());
    if (size && size->first < 1000) break;  // no longer the size it opened with
    std::this_thread::sleep_for(milliseconds(100));
  }
  ASSERT_TRUE(size);
  EXPECT_EQ(*size, std::pair(c.leastWidth, c.leastHeight));
  ASSERT_TRUE(x_.Xdotool({"windowclose", window}));
  EXPECT_EQ(program.Process().WaitForExit(seconds(60)), 0) << program.Output();
}

INSTANTIATE_TEST_SUITE_P(Shapes, WindowMinimumSizeSystemTest,
                         ::testing::Values(SizeCase{"PixelExact", {"--pixel-exact"}, "software", 640, 350},
                                           SizeCase{"FourByThree", {}, "software", 640, 480},
                                           SizeCase{"PixelExactOnSdlsRenderer", {"--pixel-exact"}, "", 640, 350},
                                           SizeCase{"FourByThreeOnSdlsRenderer", {}, "", 640, 480}),
                         [](const auto& info) { return std::string(info.param.name); });

// The picture as the PC's colours would be in the colour set: each pixel's
// EGA colour number is the one whose PC colour it has.
RgbImage InColours(const RgbImage& pc, const EgaColours& colours) {
  RgbImage picture = pc;
  for (std::size_t at = 0; at < picture.rgb.size(); at += 3) {
    const Rgb pixel{pc.rgb[at], pc.rgb[at + 1], pc.rgb[at + 2]};
    for (std::size_t number = 0; number < colours.size(); ++number) {
      if (PcColours()[number] != pixel) continue;
      picture.rgb[at] = colours[number].r;
      picture.rgb[at + 1] = colours[number].g;
      picture.rgb[at + 2] = colours[number].b;
      break;
    }
  }
  return picture;
}

class WindowPaletteSystemTest : public WindowSystemTest {};

// With --palette contrast every pixel the window shows is in the contrast
// set's colour for its colour number; the script host's picture keeps the
// PC's colours.
TEST_F(WindowPaletteSystemTest, ContrastShowsEveryColourInTheContrastSet) {
  const ScriptRun expected("screen menu.png\n");
  ASSERT_EQ(expected.status, 0) << expected.output;
  const auto menu = ReadPng(expected.folder / "menu.png");
  ASSERT_TRUE(menu);
  const RgbImage contrast = InColours(*menu, ContrastColours());
  ASSERT_NE(contrast, *menu);

  WindowStart start;
  start.options = {"--pixel-exact", "--palette", "contrast"};
  WindowProgram program(x_, start);
  ASSERT_TRUE(program.Ready()) << program.Output();
  EXPECT_TRUE(program.Shows(contrast, "contrast menu"));
  ASSERT_TRUE(x_.Xdotool({"windowclose", std::to_string(program.Window())}));
  EXPECT_EQ(program.Process().WaitForExit(seconds(60)), 0) << program.Output();
}

struct SilentCase {
  const char* name;
  bool verbose;
};

class WindowNoSoundSystemTest : public WindowSystemTest, public ::testing::WithParamInterface<SilentCase> {};

// An audio device that cannot be opened: the title says so from the start,
// and so does one line on standard error; what the audio library says of
// it stays off the terminal unless asked for.
TEST_P(WindowNoSoundSystemTest, SaysSoAtTheStart) {
  const SilentCase& c = GetParam();
  WindowStart start;
  start.environment = {{"SDL_AUDIODRIVER", "alsa"}, {"AUDIODEV", "cantoplex-no-such-device"}};
  start.title = "Cantoplex \\(no sound\\)";
  if (c.verbose) start.options.push_back("--verbose");
  WindowProgram program(x_, start);
  ASSERT_TRUE(program.Ready()) << program.Output();
  const std::string atStart = program.Output();
  if (c.verbose) {
    EXPECT_NE(atStart.find("ALSA lib"), std::string::npos) << atStart;
    EXPECT_NE(atStart.find("cantoplex: audio: no device (ALSA"), std::string::npos) << atStart;
  } else {
    EXPECT_TRUE(atStart.starts_with("cantoplex: no sound: no audio device could be opened (ALSA")) << atStart;
    EXPECT_EQ(std::count(atStart.begin(), atStart.end(), '\n'), 1) << atStart;
  }
  ASSERT_TRUE(x_.Xdotool({"windowclose", std::to_string(program.Window())}));
  EXPECT_EQ(program.Process().WaitForExit(seconds(60)), 0) << program.Output();
  // Said at the start, it is not said again at the end.
  const std::string all = program.Output();
  const std::string said = c.verbose ? "cantoplex: audio: no device" : "cantoplex: no sound:";
  EXPECT_TRUE(all.starts_with(atStart)) << all;
  EXPECT_EQ(all.find(said, all.find(said) + 1), std::string::npos) << all;
}

INSTANTIATE_TEST_SUITE_P(Reports, WindowNoSoundSystemTest,
                         ::testing::Values(SilentCase{"Plain", false}, SilentCase{"Verbose", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cantoplex
