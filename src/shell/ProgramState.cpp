#include "shell/ProgramState.h"

#include <cmath>

namespace cantoplex {

namespace {
constexpr float TicksPerSecond = 18.2f;
constexpr float ScaledPerHundredth = 182.0f;
}  // namespace

void SetDurationHundredths(ProgramState& state, std::int32_t hundredths) {
  // Two separate single-precision products: the rounding of each shows in
  // the stored value (100 gives 18200.001953125, not 18200).
  const float ticksTimesHundred = static_cast<float>(hundredths) * TicksPerSecond;
  state.duration = ticksTimesHundred * 10.0f;
}

std::int32_t DurationHundredths(const ProgramState& state) {
  return static_cast<std::int32_t>(std::lrint(state.duration / ScaledPerHundredth));
}

float DurationTicks(const ProgramState& state) { return state.duration / 1000.0f; }

}  // namespace cantoplex
