#include <gtest/gtest.h>

#include "convert/SoundedLength.h"

namespace cantoplex {
namespace {

constexpr double PeriodSeconds = 2048.0 / 1193180.0;

TEST(SoundedLength, FollowsTheTicksAndTimerPeriodsOfPlayFile) {
  // 20 hundredths: 3.64 ticks, 80 units, 120 periods; 100: 400 units, 600
  // periods; 1: 0.182 ticks, 4 units, 6 periods.
  EXPECT_DOUBLE_EQ(SoundedSeconds(20), 120 * PeriodSeconds);
  EXPECT_DOUBLE_EQ(SoundedSeconds(100), 600 * PeriodSeconds);
  EXPECT_DOUBLE_EQ(SoundedSeconds(1), 6 * PeriodSeconds);
  EXPECT_EQ(SoundedSeconds(0), 0);
  // The longest tone is 65 535 periods, about 112.5 s.
  EXPECT_DOUBLE_EQ(SoundedSeconds(LongestToneHundredths()), 65535 * PeriodSeconds);
  EXPECT_LT(SoundedSeconds(LongestToneHundredths() - 1), 65535 * PeriodSeconds);
}

TEST(SoundedLength, EverySoundedLengthGivesItsHundredthsBackWithinAMillisecond) {
  for (int hundredths = 1; hundredths <= LongestToneHundredths(); hundredths += hundredths < 2000 ? 1 : 37) {
    const double seconds = SoundedSeconds(hundredths);
    for (const double errorSeconds : {-0.001, 0.0, 0.001}) {
      ASSERT_EQ(NearestHundredths(seconds + errorSeconds, 1), hundredths) << hundredths << " " << errorSeconds;
    }
  }
}

TEST(SoundedLength, ShortAndLongLengths) {
  // Nothing at all is nearest to a tiny length unless a note needs one hundredth.
  EXPECT_EQ(NearestHundredths(0.002, 0), 0);
  EXPECT_EQ(NearestHundredths(0.002, 1), 1);
  EXPECT_EQ(NearestHundredths(-1.0, 0), 0);
  EXPECT_EQ(NearestHundredths(0.5 * SoundedSeconds(1) + 1e-6, 0), 1);
  EXPECT_EQ(NearestHundredths(1000.0, 1), LongestToneHundredths());
}

}  // namespace
}  // namespace cantoplex
