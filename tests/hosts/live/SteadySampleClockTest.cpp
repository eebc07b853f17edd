/*
 * Checks the sample clock's arithmetic by handing it chosen time points instead of sleeping, so
 * the expected counts are exact.
 */
#include "hosts/live/SteadySampleClock.h"

#include <gtest/gtest.h>

namespace cantoplex {
namespace {

using std::chrono::milliseconds;

TEST(SteadySampleClockTest, CountsSamplesFromTheStartAndHoldsWhileFrozen) {
  const auto t0 = std::chrono::steady_clock::now();
  SteadySampleClock clock;
  clock.Restart(1000, t0);
  EXPECT_EQ(clock.At(t0 - milliseconds(5)), 1000);  // never before the start
  EXPECT_EQ(clock.At(t0 + milliseconds(250)), 1000 + SampleRateHz / 4);
  clock.Freeze(true, t0 + milliseconds(250));
  EXPECT_EQ(clock.At(t0 + milliseconds(900)), 1000 + SampleRateHz / 4);
  // Resumed later, it goes on from where it was held.
  clock.Freeze(false, t0 + milliseconds(1000));
  // A quarter second ran before the freeze and half a second after it; the 750 ms held in between
  // add nothing.
  EXPECT_EQ(clock.At(t0 + milliseconds(1500)), 1000 + SampleRateHz * 3 / 4);
}

TEST(SteadySampleClockTest, RunsForWeeksWithoutOverflow) {
  const auto t0 = std::chrono::steady_clock::now();
  SteadySampleClock clock;
  clock.Restart(0, t0);
  // About 116 thousand million samples: past 32 bits, and nanoseconds times the rate would pass
  // 64.
  const auto fourWeeks = std::chrono::hours(24 * 28);
  EXPECT_EQ(clock.At(t0 + fourWeeks), SampleTime{SampleRateHz} * 3600 * 24 * 28);
}

}  // namespace
}  // namespace cantoplex
