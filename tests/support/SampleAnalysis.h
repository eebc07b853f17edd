#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "console/Clock.h"
#include "sound/Synth.h"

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

// How far the synthesizer's band-limited steps ring on either side of
// their moments: a tone's sound begins up to this many samples before its
// start and ends up to this many after its end.
inline constexpr std::size_t RingingSamples = static_cast<std::size_t>(Synth::LookaheadSamples);

// A stretch of sound between silences. Inside a tone an edge may pass 0 on
// a sample, and a start or an end rings on either side of its moment, so
// only a silence longer than the ringing on both sides parts two runs.
struct SoundRun {
  std::size_t start = 0;
  std::size_t end = 0;  // exclusive
};

inline std::vector<SoundRun> SoundRuns(const std::vector<std::int16_t>& samples) {
  constexpr std::size_t ShortestSilence = 2 * RingingSamples + 1;
  std::vector<SoundRun> runs;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (samples[i] == 0) continue;
    if (runs.empty() || i - runs.back().end >= ShortestSilence) runs.push_back({i, i});
    runs.back().end = i + 1;
  }
  return runs;
}

// The pitch of a square wave over [start, end), from its rising edges:
// whole periods between the first and the last of them. An edge is where
// the wave climbs steeply through 0 (it may pass 0 on a sample); the
// ringing around a start or an end does not count.
inline double PitchHz(const std::vector<std::int16_t>& samples, std::size_t start, std::size_t end) {
  std::size_t first = 0, last = 0, crossings = 0;
  end = std::min(end, samples.size());
  for (std::size_t i = start + 1; i < end; ++i) {
    if (samples[i - 1] < 0 && samples[i] >= 0 && samples[i] - samples[i - 1] > Synth::Amplitude / 2) {
      if (crossings == 0) first = i;
      last = i;
      ++crossings;
    }
  }
  if (crossings < 2) return 0;
  return static_cast<double>(crossings - 1) * SampleRateHz / static_cast<double>(last - first);
}

// The samples of a mono 16-bit WAV file as the program writes it (a plain
// 44-byte header); empty when the file is not one.
inline std::vector<std::int16_t> ReadWavSamples(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return {};
  std::vector<std::int16_t> samples((bytes.size() - 44) / 2);
  std::memcpy(samples.data(), bytes.data() + 44, samples.size() * 2);
  return samples;
}

}  // namespace cantoplex
