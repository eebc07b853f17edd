/*
 * Rounds first and checks the 16-bit limits afterwards, so 32767.4 passes as 32767 while 32767.5
 * becomes AboveRange.
 */
#include "music/ToneFrequency.h"

#include <cmath>

namespace cantoplex {

int ToneFrequency(double value) {
  constexpr int BelowRange = -32769;
  constexpr int AboveRange = 32768;
  // NaN would fail both comparisons below and reach the cast, which is undefined for it.
  if (std::isnan(value)) return AboveRange;
  const double rounded = std::nearbyint(value);
  if (rounded > 32767) return AboveRange;
  if (rounded < -32768) return BelowRange;
  return static_cast<int>(rounded);
}

}  // namespace cantoplex
