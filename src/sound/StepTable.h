#pragma once

#include <array>

namespace cantoplex {

// A unit step as the band-limited sound hears it: the integral of a
// Kaiser-windowed sinc, tabulated at fractions of a sample.
//
// Rendering adds the naive step (0 before the step's sample, 1 from the
// sample after it) and this table's residual, the band-limited step minus
// the naive one, which is 0 beyond ReachSamples on either side. The residual
// is kept rather than the step itself because it is small: the naive level
// is added exactly, and the residuals of many steps never drift.
class StepTable {
 public:
  // Samples on each side of the step's moment that its ringing reaches.
  static constexpr int ReachSamples = 16;
  static constexpr int Taps = 2 * ReachSamples;
  // Fractions of a sample between table rows; the residual between two rows
  // is interpolated linearly, which keeps the error far below what rounding
  // to the nearest row would leave.
  static constexpr int Phases = 128;

  // Where the sinc passes half its gain: above 20 kHz, so the audible band
  // keeps its level, and low enough that what the window lets through above
  // 28 kHz, the lowest frequency that folds back below 20 kHz, is negligible.
  static constexpr double CutoffHz = 21000.0;
  // The Kaiser window's shape: its side lobes lie near -100 dB.
  static constexpr double KaiserBeta = 10.0;

  // The residuals of a step whose moment lies `phase` / Phases of a sample
  // after the sample before it, tap t being the sample (t - ReachSamples + 1)
  // samples after that one; and how they change towards the next phase.
  using Row = std::array<float, Taps>;
  struct Phase {
    Row residual{};
    Row slope{};  // the next phase's residual minus this one's
  };

  // Built once, on first use.
  static const StepTable& Get();

  const Phase& At(int phase) const { return phases_[phase]; }

 private:
  StepTable();
  std::array<Phase, Phases> phases_{};
};

}  // namespace cantoplex
