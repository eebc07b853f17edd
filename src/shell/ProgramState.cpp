/*
 * Converts the stored duration between hundredths, milliticks and ticks.
 */
#include "shell/ProgramState.h"

#include <cmath>

namespace cantoplex {

namespace {
// 18.2 ticks a second make 0.182 ticks, or 182 milliticks, per hundredth.
constexpr float MillitickPerHundredth = 182.0f;
}  // namespace

void SetDurationHundredths(ProgramState& state, std::int32_t hundredths) {
  state.durationMilliticks = MillitickOfHundredths(static_cast<float>(hundredths));
}

std::int32_t DurationHundredths(const ProgramState& state) {
  // A bare cast would truncate 19.99 to 19.
  return static_cast<std::int32_t>(std::lrint(state.durationMilliticks / MillitickPerHundredth));
}

float DurationTicks(const ProgramState& state) { return TicksOfMilliticks(state.durationMilliticks); }

}  // namespace cantoplex
