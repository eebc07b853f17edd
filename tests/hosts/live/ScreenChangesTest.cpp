#include "hosts/live/ScreenChanges.h"

#include <gtest/gtest.h>

#include "console/Screen.h"

namespace cantoplex {
namespace {

// What a display has to draw as the program and the display go on: a new
// frame whenever the screen changed, a repaint whenever the display asks,
// and nothing once it shows the screen as it stands.
TEST(ScreenChangesTest, TellsWhatTheDisplayHasToDraw) {
  ScreenChanges changes;
  EXPECT_FALSE(changes.Pending()) << "nothing to show before a screen is attached";

  Screen screen;
  changes.Attach(screen);
  EXPECT_TRUE(changes.Changed()) << "the first frame, though the screen was never drawn on";

  changes.Shown();
  EXPECT_FALSE(changes.Pending());

  changes.WantRepaint();
  EXPECT_TRUE(changes.Pending());
  EXPECT_TRUE(changes.RepaintWanted());
  EXPECT_FALSE(changes.Changed()) << "a repaint alone shows the frame already taken";
  changes.Shown();
  EXPECT_FALSE(changes.Pending());

  screen.Locate(1, 1);
  screen.PrintItem("A", false);
  EXPECT_TRUE(changes.Changed());
  EXPECT_FALSE(changes.RepaintWanted());
  changes.Shown();
  EXPECT_FALSE(changes.Pending());
}

}  // namespace
}  // namespace cantoplex
