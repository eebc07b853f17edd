#include "sound/StepTable.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "console/Clock.h"

namespace cantoplex {
namespace {

// The modified Bessel function of the first kind, order 0, by its series,
// which converges quickly for the arguments a Kaiser window needs.
double BesselI0(double x) {
  const double quarterSquare = x * x / 4.0;
  double term = 1.0;
  double sum = 1.0;
  for (int k = 1; term > 1e-17 * sum; ++k) {
    term *= quarterSquare / (static_cast<double>(k) * k);
    sum += term;
  }
  return sum;
}

// The impulse the step integrates: a sinc cut off at CutoffHz under a
// Kaiser window ReachSamples wide on each side; x in samples.
double Kernel(double x) {
  constexpr double Reach = StepTable::ReachSamples;
  constexpr double Cutoff = StepTable::CutoffHz / SampleRateHz;  // cycles per sample
  const double ratio = x / Reach;
  if (ratio <= -1.0 || ratio >= 1.0) return 0.0;
  static const double windowScale = 1.0 / BesselI0(StepTable::KaiserBeta);
  const double window = BesselI0(StepTable::KaiserBeta * std::sqrt(1.0 - ratio * ratio)) * windowScale;
  const double arg = 2.0 * std::numbers::pi * Cutoff * x;
  const double sinc = x == 0.0 ? 2.0 * Cutoff : std::sin(arg) / (std::numbers::pi * x);
  return sinc * window;
}

}  // namespace

const StepTable& StepTable::Get() {
  static const StepTable table;
  return table;
}

StepTable::StepTable() {
  // The step is the kernel's running integral, by Simpson's rule on a grid
  // far finer than the rows, scaled so that it ends at exactly 1.
  constexpr int PointsPerRow = 4;  // even, so each row falls on a Simpson pair
  constexpr int PointsPerSample = Phases * PointsPerRow;
  constexpr int Intervals = 2 * ReachSamples * PointsPerSample;
  constexpr double Spacing = 1.0 / PointsPerSample;
  std::vector<double> integral(Intervals + 1, 0.0);
  for (int i = 2; i <= Intervals; i += 2) {
    const double x = -ReachSamples + i * Spacing;
    const double pair = Kernel(x - 2 * Spacing) + 4 * Kernel(x - Spacing) + Kernel(x);
    integral[i] = integral[i - 2] + pair * Spacing / 3.0;
  }
  const double total = integral[Intervals];

  const auto residual = [&](int phase, int tap) {
    // The sample's distance from the step's moment, in grid points from the
    // start of the window.
    const int offsetSamples = tap - ReachSamples + 1;
    const int point = (offsetSamples + ReachSamples) * PointsPerSample - phase * PointsPerRow;
    const double step = point <= 0 ? 0.0 : point >= Intervals ? 1.0 : integral[point] / total;
    const double naive = offsetSamples >= 1 ? 1.0 : 0.0;
    return step - naive;
  };
  for (int phase = 0; phase < Phases; ++phase) {
    for (int tap = 0; tap < Taps; ++tap) {
      const double here = residual(phase, tap);
      phases_[phase].residual[tap] = static_cast<float>(here);
      phases_[phase].slope[tap] = static_cast<float>(residual(phase + 1, tap) - here);
    }
  }
}

}  // namespace cantoplex
