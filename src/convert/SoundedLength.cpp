#include "convert/SoundedLength.h"

#include <algorithm>
#include <string>

#include "console/Clock.h"
#include "console/ToneRules.h"
#include "player/PlayerTone.h"

namespace cantoplex {
namespace {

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

int SoundedPeriods(int hundredths) {
  const float ticks = LengthTicksOfHundredths(static_cast<float>(hundredths));
  return tone_rules::UnitsToPeriods(tone_rules::LengthUnits(ticks));
}

double SecondsOfPeriods(std::int64_t periods) {
  return static_cast<double>(periods) * TimerPeriodDivisor / TimerInputHz;
}

double SoundedSeconds(int hundredths) { return SecondsOfPeriods(SoundedPeriods(hundredths)); }

int LongestToneHundredths() {
  static const int longest = FindLongestToneHundredths();
  return longest;
}

int NearestHundredths(double seconds, int fewest) {
  const int longest = LongestToneHundredths();
  if (fewest >= longest || seconds >= SoundedSeconds(longest)) return std::max(longest, fewest);
  // Sounded lengths only grow with the hundredths: find the first that
  // reaches the length, then take it or the one before, whichever is nearer.
  int below = fewest;
  int reaching = longest;
  if (SoundedSeconds(below) >= seconds) return below;
  while (reaching - below > 1) {
    const int middle = below + (reaching - below) / 2;
    (SoundedSeconds(middle) < seconds ? below : reaching) = middle;
  }
  return seconds - SoundedSeconds(below) <= SoundedSeconds(reaching) - seconds ? below : reaching;
}

}  // namespace cantoplex
