#pragma once

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <numbers>
#include <span>
#include <utility>
#include <vector>

#include "console/Clock.h"

namespace cantoplex {

// How clean a square wave is: its spectrum through a 7-term Blackman-Harris
// window, whose side lobes (near -180 dB) hide nothing, and the strongest
// component that does not belong to the wave. A square wave has only odd
// harmonics; anything else in the audible band, folded harmonics above all,
// is a fault of the synthesis.
namespace spectrum {

inline constexpr std::size_t WindowSamples = 65536;
// The window's main lobe reaches 7 bins to each side of a component.
inline constexpr int MainLobeBins = 8;
inline constexpr double LowestAudibleHz = 20.0;
inline constexpr double HighestAudibleHz = 20000.0;

inline std::vector<double> BlackmanHarris7(std::size_t length) {
  constexpr double Terms[] = {0.27105140069342, 0.43329793923448, 0.21812299954311, 0.06592544638803,
                              0.01081174209837, 0.00077658482522, 0.00001388721735};
  std::vector<double> window(length);
  for (std::size_t n = 0; n < length; ++n) {
    const double turn = 2.0 * std::numbers::pi * static_cast<double>(n) / static_cast<double>(length);
    double sum = 0.0;
    for (int k = 0; k < 7; ++k) sum += (k % 2 == 0 ? 1.0 : -1.0) * Terms[k] * std::cos(k * turn);
    window[n] = sum;
  }
  return window;
}

// An iterative radix-2 transform; the length must be a power of two.
inline void Transform(std::vector<std::complex<double>>& data) {
  const std::size_t n = data.size();
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j |= bit;
    if (i < j) std::swap(data[i], data[j]);
  }
  for (std::size_t length = 2; length <= n; length <<= 1) {
    const double angle = -2.0 * std::numbers::pi / static_cast<double>(length);
    for (std::size_t start = 0; start < n; start += length) {
      for (std::size_t k = 0; k < length / 2; ++k) {
        const std::complex<double> twiddle = std::polar(1.0, angle * static_cast<double>(k));
        const std::complex<double> odd = data[start + k + length / 2] * twiddle;
        data[start + k + length / 2] = data[start + k] - odd;
        data[start + k] += odd;
      }
    }
  }
}

// The magnitudes of bins 0 to half the window, bin k at k x rate / length.
inline std::vector<double> WindowedMagnitudes(std::span<const std::int16_t> samples) {
  const std::vector<double> window = BlackmanHarris7(samples.size());
  std::vector<std::complex<double>> data(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) data[i] = samples[i] * window[i];
  Transform(data);
  std::vector<double> magnitudes(samples.size() / 2 + 1);
  for (std::size_t k = 0; k < magnitudes.size(); ++k) magnitudes[k] = std::abs(data[k]);
  return magnitudes;
}

struct Component {
  double levelDb = 0;  // relative to the fundamental
  double frequencyHz = 0;
};

// The strongest component between 20 Hz and 20 kHz that is not an odd
// harmonic of the pitch, relative to the fundamental.
inline Component WorstStrayComponent(std::span<const std::int16_t> samples, double pitchHz) {
  const std::vector<double> magnitudes = WindowedMagnitudes(samples);
  const double binHz = static_cast<double>(SampleRateHz) / static_cast<double>(samples.size());
  const auto binCount = static_cast<std::ptrdiff_t>(magnitudes.size());
  std::vector<bool> harmonic(magnitudes.size(), false);
  for (double f = pitchHz; f < SampleRateHz / 2.0; f += 2 * pitchHz) {
    const auto centre = static_cast<std::ptrdiff_t>(std::lround(f / binHz));
    for (std::ptrdiff_t k = std::max<std::ptrdiff_t>(0, centre - MainLobeBins);
         k <= std::min(binCount - 1, centre + MainLobeBins); ++k) {
      harmonic[static_cast<std::size_t>(k)] = true;
    }
  }
  const auto fundamentalBin = static_cast<std::ptrdiff_t>(std::lround(pitchHz / binHz));
  double fundamental = 0;
  for (std::ptrdiff_t k = std::max<std::ptrdiff_t>(0, fundamentalBin - MainLobeBins);
       k <= std::min(binCount - 1, fundamentalBin + MainLobeBins); ++k) {
    fundamental = std::max(fundamental, magnitudes[static_cast<std::size_t>(k)]);
  }
  Component worst{-400.0, 0.0};
  const auto lowest = static_cast<std::size_t>(std::ceil(LowestAudibleHz / binHz));
  const auto highest = std::min(magnitudes.size() - 1, static_cast<std::size_t>(HighestAudibleHz / binHz));
  for (std::size_t k = lowest; k <= highest; ++k) {
    if (harmonic[k] || magnitudes[k] <= 0) continue;
    const double levelDb = 20.0 * std::log10(magnitudes[k] / fundamental);
    if (levelDb > worst.levelDb) worst = {levelDb, static_cast<double>(k) * binHz};
  }
  return worst;
}

// The mean level through the window (which hides the part cycle at its
// ends), as a share of the amplitude.
inline double WindowedMean(std::span<const std::int16_t> samples, double amplitude) {
  const std::vector<double> window = BlackmanHarris7(samples.size());
  double sum = 0.0, weight = 0.0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    sum += samples[i] * window[i];
    weight += window[i];
  }
  return sum / weight / amplitude;
}

}  // namespace spectrum
}  // namespace cantoplex
