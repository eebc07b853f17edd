// An end because of an error in the window under a virtual X server: a
// program started from a desktop menu has no standard error to look at, so
// the window host tells it in a message box as well.

#include <gtest/gtest.h>

#include <map>

#include "flows/FlowFiles.h"
#include "hosts/window/EndingBox.h"
#include "hosts/window/WindowProgram.h"

namespace cantoplex {
namespace {

using std::chrono::seconds;

// A tone below 37 Hz is error 5.
const std::string TooLow = testing::MusicFile("LOW.SND", {"20, 20"});

const std::vector<Step> PlayTheLowFile = ChooseWithFile("2", "low");

// The middle of the box's button: the box's commonest colour is its ground,
// and the one after it fills the button.
std::optional<std::pair<int, int>> ButtonMiddle(const RgbImage& box) {
  std::map<std::uint32_t, int> counts;
  const auto colourAt = [&box](std::size_t pixel) {
    return (std::uint32_t{box.rgb[3 * pixel]} << 16) | (std::uint32_t{box.rgb[3 * pixel + 1]} << 8) |
           box.rgb[3 * pixel + 2];
  };
  const std::size_t pixels = static_cast<std::size_t>(box.width) * box.height;
  for (std::size_t pixel = 0; pixel < pixels; ++pixel) ++counts[colourAt(pixel)];
  if (counts.size() < 2) return std::nullopt;
  std::vector<std::pair<int, std::uint32_t>> byCount;
  for (const auto& [colour, count] : counts) byCount.emplace_back(count, colour);
  std::sort(byCount.rbegin(), byCount.rend());
  const std::uint32_t button = byCount[1].second;
  int left = box.width, right = -1, top = box.height, bottom = -1;
  for (std::size_t pixel = 0; pixel < pixels; ++pixel) {
    if (colourAt(pixel) != button) continue;
    const int x = static_cast<int>(pixel % box.width);
    const int y = static_cast<int>(pixel / box.width);
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  }
  return std::pair{(left + right) / 2, (top + bottom) / 2};
}

enum class Closing { EnterKey, EscKey, Click };

class WindowErrorEndSystemTest : public WindowSystemTest, public ::testing::WithParamInterface<Closing> {};

TEST_P(WindowErrorEndSystemTest, TellsTheErrorInABoxAndEndsWithStatusOne) {
  WindowStart start;
  start.files = {{"LOW.SND", TooLow}};
  WindowProgram program(x_, start);
  ASSERT_TRUE(program.Ready()) << program.Output();
  program.Press(PlayTheLowFile);
  const auto box = x_.FindTopWindowTitled(EndingBoxTitle, seconds(30));
  ASSERT_TRUE(box) << program.Output();
  // Standard error has said it before the box waits.
  EXPECT_EQ(program.Output(), "cantoplex: error 5: Illegal function call\n");
  // The box waits for the user.
  EXPECT_FALSE(program.Process().WaitForExit(seconds(1)).has_value());

  const std::string window = std::to_string(*box);
  ASSERT_TRUE(x_.Xdotool({"windowfocus", "--sync", window}));
  switch (GetParam()) {
    case Closing::EnterKey: ASSERT_TRUE(x_.Xdotool({"key", "Return"})); break;
    case Closing::EscKey: ASSERT_TRUE(x_.Xdotool({"key", "Escape"})); break;
    case Closing::Click: {
      const auto shot = x_.Capture(*box);
      ASSERT_TRUE(shot);
      const auto middle = ButtonMiddle(*shot);
      ASSERT_TRUE(middle);
      ASSERT_TRUE(x_.Xdotool({"mousemove", "--window", window, std::to_string(middle->first),
                              std::to_string(middle->second), "click", "1"}));
      break;
    }
  }
  EXPECT_EQ(program.Process().WaitForExit(seconds(30)), 1) << program.Output();
  EXPECT_EQ(program.Output(), "cantoplex: error 5: Illegal function call\n");
}

std::string ClosingName(const ::testing::TestParamInfo<Closing>& info) {
  constexpr const char* Names[] = {"EnterKey", "EscKey", "Click"};
  return Names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Closings, WindowErrorEndSystemTest,
                         ::testing::Values(Closing::EnterKey, Closing::EscKey, Closing::Click), ClosingName);

}  // namespace
}  // namespace cantoplex
