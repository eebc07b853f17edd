/*
 * Checks tone timing as plain arithmetic on sample numbers, with no console or sound involved. Add
 * returns a span holding each moment twice, as an exact fraction and as a whole sample, and the
 * tests compare both. Length and pitch rules are checked separately, at their boundary values.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "console/private/ToneQueue.h"

namespace cantoplex {
namespace {

// About 82.39 samples, so 120 periods make 9886.58; the fraction is what lets rounding errors
// show.
constexpr double SamplesPerPeriod = 2048.0 * 48000.0 / 1193180.0;

// A long tune queued back to back: each start is its exact moment rounded
// once, never the sum of rounded lengths.
TEST(ToneQueue, BackToBackTonesDoNotDriftHoweverLongTheTune) {
  for (const int periods : {120, 1, 37, 65535}) {
    ToneQueue queue;
    constexpr SampleTime Origin = 1000;
    ToneSpan span = queue.Add(Origin, 440, periods);
    for (int n = 1; n < 750; ++n) {
      span = queue.Add(queue.ReadyAt(), 440, periods);
      const double exact = Origin + n * periods * SamplesPerPeriod;
      ASSERT_NEAR(span.exactStart, exact, 1e-6) << periods << " " << n;
      // Summing rounded lengths would gain 0.42 samples with each 120-period tone (9887 for
      // 9886.58) and fail here at n = 2.
      ASSERT_LE(std::abs(static_cast<double>(span.start) - exact), 0.5) << periods << " " << n;
      ASSERT_EQ(span.periods, periods);
    }
    EXPECT_NEAR(span.exactEnd - span.exactStart, periods * SamplesPerPeriod, 1e-6);
  }
}

TEST(ToneQueue, ATonesEndIsTheNextOnesStart) {
  ToneQueue queue;
  const ToneSpan first = queue.Add(0, 262, 120);
  const ToneSpan second = queue.Add(first.start + 10, 294, 120);
  EXPECT_EQ(second.start, first.end);
  EXPECT_EQ(second.exactStart, first.exactEnd);
  EXPECT_EQ(first.end, 9887);    // 9886.6 rounded
  EXPECT_EQ(second.end, 19773);  // 19773.2 rounded, not 2 x 9887
}

TEST(ToneQueue, AToneAfterASilenceOrAStopStartsANewRunNow) {
  ToneQueue queue;
  const ToneSpan first = queue.Add(0, 262, 120);
  const ToneSpan late = queue.Add(first.end + 500, 294, 120);
  EXPECT_EQ(late.start, first.end + 500);
  // The new run begins on a whole sample, without the fraction left by the old run's end.
  EXPECT_EQ(late.exactStart, static_cast<double>(first.end + 500));
  queue.Stop(late.start + 100);
  EXPECT_EQ(queue.QuietAt(), late.start + 100);
  const ToneSpan afterStop = queue.Add(late.start + 100, 330, 120);
  EXPECT_EQ(afterStop.start, late.start + 100);
  EXPECT_EQ(afterStop.end, late.start + 100 + 9887);
}

struct LengthCase {
  float ticks;
  bool refused;
  int units;
  int periods;
};

TEST(ToneRules, LengthsInTicksBecomeUnitsAndPeriods) {
  // 3.64 ticks x 22 is 80.08, so 80 units, and half as many again gives 120 periods. 3000 ticks
  // would be 66000 units, but both results stop at 65535.
  const LengthCase cases[] = {
      {3.64f, false, 80, 120},         {0.02f, false, 0, 0},     {-1.0f, true, 0, 0},
      {65535.4f, false, 65535, 65535}, {65535.6f, true, 0, 0},   {NAN, true, 0, 0},
      {1.0f / 44, false, 0, 0},        {18.2f, false, 400, 600}, {3000.0f, false, 65535, 65535},
  };
  for (const LengthCase& c : cases) {
    EXPECT_EQ(tone_rules::LengthRefused(c.ticks), c.refused) << c.ticks;
    // The zeros in refused rows are only fillers and are never compared.
    if (c.refused) continue;
    EXPECT_EQ(tone_rules::LengthUnits(c.ticks), c.units) << c.ticks;
    EXPECT_EQ(tone_rules::UnitsToPeriods(c.units), c.periods) << c.ticks;
  }
}

TEST(ToneRules, PitchesTheSpeakerAccepts) {
  for (const int hz : {0, 37, 440, 32000, 32767}) EXPECT_TRUE(tone_rules::PitchAccepted(hz)) << hz;
  for (const int hz : {1, 36, -1, 32768, -32768}) EXPECT_FALSE(tone_rules::PitchAccepted(hz)) << hz;
}

}  // namespace
}  // namespace cantoplex
