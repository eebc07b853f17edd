// How soon a tone queued after a silence is handed to the audio device, in
// real time, with SDL's dummy and disk drivers (SDL_AUDIODRIVER set here).
// Each tone is queued at a random moment within a buffer, as a key comes;
// the time reported is the mean from the queueing to the end of the device
// callback that took the tone's first sample, and max_ms the longest.
// What a real device adds after the handover is its own buffering.
// The "rested" cases queue each tone once the device has rested after a
// silence, so that the time includes opening it again; ALSA's null device
// (AUDIODEV=null) shows what opening a device of ALSA's costs.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>

#include "hosts/live/AudioOutput.h"
#include "hosts/live/HandoverLog.h"
#include "hosts/live/WakeableSleep.h"

namespace cantoplex {
namespace {

using Clock = std::chrono::steady_clock;

enum class Before { Silence, Rest };

// Long enough for a tone to pass, short enough for many rests in a run.
constexpr SampleTime ShortRestSamples = SampleRateHz / 20;

void ToneLatency(benchmark::State& state, const char* driver, Before before) {
  const std::string file = "/tmp/cantoplex-tone-latency-" + std::to_string(getpid()) + ".raw";
  setenv("SDL_AUDIODRIVER", driver, 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  setenv("AUDIODEV", "null", 1);
  {
    AudioOutput audio(before == Before::Rest ? ShortRestSamples : AudioOutput::DefaultRestAfterSamples);
    if (!audio.Available()) {
      state.SkipWithError(audio.Description().c_str());
    } else {
      const WakeableSleep woken;
      const HandoverLog log(audio, [&woken] { woken.Wake(); });
      std::mt19937 random(1);
      std::uniform_int_distribution<int> withinBuffer(0, 1'000'000 * AudioOutput::WantedFrames / SampleRateHz);
      const auto takenFrom = [&](SampleTime from) {
        while (!log.BufferFrom(from)) woken.Sleep(-1, std::chrono::milliseconds(5));
        return *log.BufferFrom(from);
      };
      const auto waitUntil = [&](SampleTime moment) {
        while (audio.Now() < moment) woken.Sleep(-1, std::chrono::milliseconds(5));
      };
      double longestSeconds = 0;
      int frames = 0;
      const auto rest = [&] {
        while (!audio.Resting()) {
          audio.RestIfQuiet();
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
      };
      for (auto _ : state) {
        if (before == Before::Rest) {
          rest();
        } else {
          // After a buffer of silence, at a random moment before the next one.
          takenFrom(audio.Now());
        }
        std::this_thread::sleep_for(std::chrono::microseconds(withinBuffer(random)));
        const Clock::time_point queued = Clock::now();
        const SampleTime start = audio.Now();
        audio.AddTone(WholeSampleSpan(start, start + SampleRateHz / 100, 440));
        const HandoverLog::Buffer first = takenFrom(start);
        const double seconds = std::chrono::duration<double>(first.takenAt - queued).count();
        state.SetIterationTime(seconds);
        longestSeconds = std::max(longestSeconds, seconds);
        frames = first.frames;
        // The tone's ten milliseconds pass before the next one.
        waitUntil(start + SampleRateHz / 50);
      }
      state.counters["max_ms"] = longestSeconds * 1000;
      state.counters["buffer_frames"] = frames;
    }
  }
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_DISKAUDIOFILE");
  unsetenv("AUDIODEV");
  std::remove(file.c_str());
}

BENCHMARK_CAPTURE(ToneLatency, dummy, "dummy", Before::Silence)
    ->UseManualTime()
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ToneLatency, disk, "disk", Before::Silence)
    ->UseManualTime()
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ToneLatency, dummy_rested, "dummy", Before::Rest)
    ->UseManualTime()
    ->Iterations(50)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ToneLatency, disk_rested, "disk", Before::Rest)
    ->UseManualTime()
    ->Iterations(50)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ToneLatency, alsa_null_rested, "alsa", Before::Rest)
    ->UseManualTime()
    ->Iterations(50)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cantoplex
