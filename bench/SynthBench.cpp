#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "sound/Synth.h"

namespace cantoplex {
namespace {

// A tune as the player sounds it: notes of 20 hundredths (120 timer periods)
// over two octaves with a rest now and then, each queued one tone ahead of
// what is heard, rendered in blocks of 256 samples as an audio callback asks.
void SynthTune(benchmark::State& state) {
  constexpr std::array<int, 16> Tune = {262, 294, 330, 349, 392, 440, 494, 32000,
                                        523, 587, 659, 698, 784, 880, 988, 32000};
  constexpr SampleTime NoteSamples = PeriodsToSamples(120);
  constexpr std::size_t BlockSamples = 256;
  std::array<std::int16_t, BlockSamples> block{};
  Synth synth;
  SampleTime now = 0;
  SampleTime queuedTo = 0;
  std::size_t note = 0;
  for (auto _ : state) {
    while (queuedTo < now + 2 * NoteSamples) {
      synth.AddTone(WholeSampleSpan(queuedTo, queuedTo + NoteSamples, Tune[note++ % Tune.size()]));
      queuedTo += NoteSamples;
    }
    synth.Render(now, block);
    benchmark::DoNotOptimize(block.data());
    now += BlockSamples;
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * BlockSamples));
}
BENCHMARK(SynthTune);

// The highest note of the note table, where the band-limited edges come
// most often.
void SynthHighNote(benchmark::State& state) {
  constexpr std::size_t BlockSamples = 256;
  std::array<std::int16_t, BlockSamples> block{};
  Synth synth;
  synth.AddTone(WholeSampleSpan(0, SampleTime{1} << 40, 3951));
  SampleTime now = 0;
  for (auto _ : state) {
    synth.Render(now, block);
    benchmark::DoNotOptimize(block.data());
    now += BlockSamples;
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * BlockSamples));
}
BENCHMARK(SynthHighNote);

}  // namespace
}  // namespace cantoplex
