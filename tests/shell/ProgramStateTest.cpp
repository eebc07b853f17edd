#include <gtest/gtest.h>

#include "shell/ProgramState.h"

namespace cantoplex {
namespace {

TEST(Duration, IsStoredAsTwoSinglePrecisionProducts) {
  const struct {
    int hundredths;
    double scaled;
    float ticks;
  } cases[] = {
      {0, 0.0, 0.0f},
      {1, 182.0, 0.182f},
      {20, 3640.0, 3.64f},
      {95, 17290.001953125, 17.29f},  // also one float above
      // 100 * 18.2f rounds up to 1820.0001220703125, and times 10 to the next
      // float above 18200.
      {100, 18200.001953125, 18.200001953125f},
  };
  for (const auto& c : cases) {
    ProgramState state;
    SetDurationHundredths(state, c.hundredths);
    EXPECT_EQ(static_cast<double>(state.durationMilliticks), c.scaled) << c.hundredths;
    EXPECT_FLOAT_EQ(DurationTicks(state), c.ticks) << c.hundredths;
  }
}

TEST(Duration, HundredthsComeBackUnchanged) {
  // Far beyond what the keys allow, to show the rounding has room to spare.
  for (int hundredths = 0; hundredths <= 20000; ++hundredths) {
    ProgramState state;
    SetDurationHundredths(state, hundredths);
    ASSERT_EQ(DurationHundredths(state), hundredths);
    SetDurationHundredths(state, DurationHundredths(state));
    ASSERT_EQ(DurationHundredths(state), hundredths) << "second round trip";
  }
}

TEST(Duration, StartsAtTwentyHundredths) {
  const ProgramState state;
  EXPECT_EQ(DurationHundredths(state), 20);
  EXPECT_EQ(state.octave, 4);
  EXPECT_EQ(state.currentNote, 1);
}

}  // namespace
}  // namespace cantoplex
