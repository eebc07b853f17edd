#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "support/ConsoleRig.h"

namespace cantoplex::testing {

// The samples of a mono 16-bit WAV file as the program writes it (a plain
// 44-byte header); empty when the file is not one.
inline std::vector<std::int16_t> ReadWavSamples(const std::string& path) {
  const std::string bytes = ReadWholeFile(path);
  if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return {};
  std::vector<std::int16_t> samples((bytes.size() - 44) / 2);
  std::memcpy(samples.data(), bytes.data() + 44, samples.size() * 2);
  return samples;
}

// A run of sound between silences: the synthesizer never writes a zero
// inside a tone, so the runs of non-zero samples are the tones.
struct SoundRun {
  std::size_t start = 0;
  std::size_t length = 0;
};

inline std::vector<SoundRun> SoundRuns(const std::vector<std::int16_t>& samples) {
  std::vector<SoundRun> runs;
  for (std::size_t i = 0; i < samples.size();) {
    if (samples[i] == 0) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < samples.size() && samples[i] != 0) ++i;
    runs.push_back({start, i - start});
  }
  return runs;
}

// The pitch of a run, from its rising zero crossings.
inline double PitchHz(const std::vector<std::int16_t>& samples, const SoundRun& run) {
  std::size_t first = 0, last = 0, crossings = 0;
  const std::size_t end = std::min(run.start + run.length, samples.size());
  for (std::size_t i = run.start + 1; i < end; ++i) {
    if (samples[i - 1] < 0 && samples[i] > 0) {
      if (crossings == 0) first = i;
      last = i;
      ++crossings;
    }
  }
  if (crossings < 2) return 0;
  return (crossings - 1) * 48000.0 / static_cast<double>(last - first);
}

}  // namespace cantoplex::testing
