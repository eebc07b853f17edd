// Prints how clean the synthesizer's square wave is at the pitches of the
// note table's range and above: for a sustained tone, the strongest
// component between 20 Hz and 20 kHz that is not an odd harmonic, its
// frequency, and the wave's level and DC.
//   build/release/bench/cantoplex_sound_figures
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

#include "sound/Synth.h"
#include "support/StrayComponents.h"

namespace cantoplex {
namespace {

// The last of these is the highest timer pitch below 20 kHz.
constexpr int PitchesHz[] = {37, 131, 262, 523, 1047, 2093, 3951, 7902, 12000, 16000, 19886};

// Four seconds of one tone from silence; the analysis takes its middle,
// well away from the onset.
std::vector<std::int16_t> SustainedTone(int frequencyHz) {
  constexpr SampleTime Length = 4 * SampleRateHz;
  Synth synth;
  synth.AddTone(WholeSampleSpan(0, Length, frequencyHz));
  std::vector<std::int16_t> samples(Length);
  synth.Render(0, samples);
  return samples;
}

double Db(double ratio) { return 20.0 * std::log10(ratio); }

int Run() {
  std::printf("%9s %12s %14s %12s\n", "pitch Hz", "sounds at", "worst dB", "at Hz");
  double worstDb = -400.0;
  double worstDcDb = -400.0;
  int largest = 0;
  for (const int frequencyHz : PitchesHz) {
    const std::vector<std::int16_t> samples = SustainedTone(frequencyHz);
    const std::span<const std::int16_t> middle(samples.data() + SampleRateHz, spectrum::WindowSamples);
    const double pitchHz = TimerPitchHz(frequencyHz);
    const spectrum::Component worst = spectrum::WorstStrayComponent(middle, pitchHz);
    std::printf("%9d %12.2f %14.1f %12.1f\n", frequencyHz, pitchHz, worst.levelDb, worst.frequencyHz);
    worstDb = std::max(worstDb, worst.levelDb);
    const double dc = std::abs(spectrum::WindowedMean(middle, Synth::Amplitude));
    worstDcDb = std::max(worstDcDb, dc > 0 ? Db(dc) : -400.0);
    for (const std::int16_t sample : samples) largest = std::max(largest, std::abs(static_cast<int>(sample)));
  }
  std::printf("worst of all: %.1f dB\n", worstDb);

  // The flat top, read off a low tone where most samples lie on it.
  std::vector<std::int16_t> low = SustainedTone(131);
  std::vector<int> magnitudes(low.begin() + SampleRateHz, low.begin() + 2 * SampleRateHz);
  for (int& m : magnitudes) m = std::abs(m);
  std::nth_element(magnitudes.begin(), magnitudes.begin() + magnitudes.size() / 2, magnitudes.end());
  const int flatTop = magnitudes[magnitudes.size() / 2];
  std::printf("flat top: %d (%.2f dBFS); largest sample: %d (%.2f dBFS)\n", flatTop, Db(flatTop / 32768.0), largest,
              Db(largest / 32768.0));
  std::printf("DC, largest at any pitch: %.1f dB of the flat top\n", worstDcDb);
  return 0;
}

}  // namespace
}  // namespace cantoplex

int main() { return cantoplex::Run(); }
