#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "console/Clock.h"

namespace cantoplex {

// Raw 16-bit mono samples as SDL's disk audio driver writes them.
inline std::vector<std::int16_t> ReadRawSamples(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::int16_t> samples(bytes.size() / 2);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const auto low = static_cast<std::uint8_t>(bytes[2 * i]);
    const auto high = static_cast<std::uint8_t>(bytes[2 * i + 1]);
    samples[i] = static_cast<std::int16_t>(low | high << 8);
  }
  return samples;
}

// A stretch of sound between silences: the synthesizer never writes 0
// inside a tone and writes exactly 0 for silence.
struct SoundRun {
  std::size_t start = 0;
  std::size_t end = 0;  // exclusive
};

inline std::vector<SoundRun> SoundRuns(const std::vector<std::int16_t>& samples) {
  std::vector<SoundRun> runs;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (samples[i] == 0) continue;
    if (runs.empty() || runs.back().end != i) runs.push_back({i, i});
    runs.back().end = i + 1;
  }
  return runs;
}

// The pitch of a square wave over [start, end), from its sign changes.
inline double PitchHz(const std::vector<std::int16_t>& samples, std::size_t start, std::size_t end) {
  int changes = 0;
  for (std::size_t i = start + 1; i < end; ++i) {
    if ((samples[i] > 0) != (samples[i - 1] > 0)) ++changes;
  }
  return changes / 2.0 * SampleRateHz / static_cast<double>(end - start);
}

}  // namespace cantoplex
