/*
 * Vets a tone's length and pitch, and converts the length from ticks to units to timer periods.
 */
#include "console/ToneRules.h"

#include <algorithm>
#include <cmath>

namespace cantoplex {

namespace tone_rules {

bool LengthRefused(float lengthTicks) {
  return std::isnan(lengthTicks) || lengthTicks < 0 || std::nearbyint(lengthTicks) > LongestTicks;
}

int LengthUnits(float lengthTicks) {
  const float units = std::nearbyint(UnitsPerTick * lengthTicks);
  return static_cast<int>(std::min(units, static_cast<float>(LongestUnits)));
}

// 3 units give 3 + 1 = 4 periods; 43690 units reach 65535 exactly, and longer tones stay there.
int UnitsToPeriods(int units) { return std::min(units + units / 2, LongestPeriods); }

bool PitchAccepted(int frequencyHz) {
  return frequencyHz == 0 || (frequencyHz >= LowestPitchHz && frequencyHz <= HighestPitchHz);
}

}  // namespace tone_rules

}  // namespace cantoplex
