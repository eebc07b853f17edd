#include "app/SoundedLength.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "console/Clock.h"
#include "console/ToneQueue.h"
#include "player/PlayerTone.h"

namespace cantoplex {
namespace {

int SoundedPeriods(int hundredths) {
  const PlayerTone tone = ToneOfNote("0", std::to_string(hundredths));
  return tone_rules::UnitsToPeriods(tone_rules::LengthUnits(tone.lengthTicks));
}

// Sounded lengths only grow with the hundredths, so the first that reaches
// the longest tone is found by halving.
int FindLongestToneHundredths() {
  int below = 0;
  int reaching = 1;
  while (SoundedPeriods(reaching) < tone_rules::LongestPeriods) reaching *= 2;
  while (reaching - below > 1) {
    const int middle = below + (reaching - below) / 2;
    (SoundedPeriods(middle) < tone_rules::LongestPeriods ? below : reaching) = middle;
  }
  return reaching;
}

}  // namespace

double SoundedSeconds(int hundredths) {
  return static_cast<double>(SoundedPeriods(hundredths)) * TimerPeriodDivisor / TimerInputHz;
}

int LongestToneHundredths() {
  static const int longest = FindLongestToneHundredths();
  return longest;
}

int NearestHundredths(double seconds, int fewest) {
  const int longest = LongestToneHundredths();
  if (seconds >= SoundedSeconds(longest)) return std::max(longest, fewest);
  // A hundredth sounds a little longer than 10 ms; the estimate is within
  // one of the answer, and its neighbours are looked at too.
  const double perHundredth = SoundedSeconds(100) / 100;
  const int estimate = static_cast<int>(std::lround(std::max(seconds, 0.0) / perHundredth));
  int best = fewest;
  for (int candidate = std::max(fewest, estimate - 2); candidate <= std::min(longest, estimate + 2); ++candidate) {
    if (std::abs(SoundedSeconds(candidate) - seconds) < std::abs(SoundedSeconds(best) - seconds)) best = candidate;
  }
  return best;
}

}  // namespace cantoplex
