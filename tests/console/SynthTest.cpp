/*
 * Tests the synthesizer's 16-bit samples for timing, pitch, phase and folded harmonics. Tones are
 * queued on a synth and rendered in consecutive stretches that advance it, with a fresh synth for
 * each test or rendering. The helpers turn samples into what is compared: the stretches that are
 * not 0, a pitch measured from zero crossings, or the power at chosen frequencies. Other tests
 * compare two renderings sample by sample.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "console/Synth.h"

namespace cantoplex {
namespace {

constexpr SampleTime SixHundredPeriods = PeriodsToSamples(600);

using Samples = std::vector<std::int16_t>;

// The end is exclusive: {10, 11} sounds for one sample and {10, 10} for none.
struct ToneSpec {
  SampleTime start = 0;
  SampleTime end = 0;
  int frequencyHz = 0;
};

// Moves the synth on as well as returning samples, so calls on one synth must follow each other in
// time.
Samples Rendered(Synth& synth, SampleTime from, SampleTime length) {
  Samples out(static_cast<std::size_t>(length));
  synth.Render(from, out);
  return out;
}

Samples RenderedTones(const std::vector<ToneSpec>& tones, SampleTime length) {
  Synth synth;
  for (const ToneSpec& t : tones) synth.AddTone(t.start, t.end, t.frequencyHz);
  return Rendered(synth, 0, length);
}

// A stretch of consecutive samples that are not 0.
struct Stretch {
  SampleTime start = 0;
  SampleTime length = 0;
  bool operator==(const Stretch&) const = default;
};

// Lets a failed comparison print its stretches in a readable form.
std::ostream& operator<<(std::ostream& out, const Stretch& stretch) {
  return out << "[" << stretch.start << " +" << stretch.length << "]";
}

std::vector<Stretch> SoundingStretches(const Samples& samples) {
  std::vector<Stretch> stretches;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (samples[i] == 0) continue;
    // Starts a new stretch unless i directly follows the last one: sounding samples at 3, 4 and 7
    // give [3 +2] and [7 +1]. A single 0 inside a tone would therefore split it.
    if (stretches.empty() || stretches.back().start + stretches.back().length != static_cast<SampleTime>(i)) {
      stretches.push_back({static_cast<SampleTime>(i), 0});
    }
    ++stretches.back().length;
  }
  return stretches;
}

TEST(Synth, EachToneSoundsForExactlyItsSamples) {
  constexpr SampleTime L = SixHundredPeriods;
  const struct {
    const char* name;
    std::vector<ToneSpec> tones;
    std::vector<Stretch> stretches;
  } cases[] = {
      {"two tones back to back", {{1000, 1000 + L, 440}, {1000 + L, 1000 + 2 * L, 440}}, {{1000, 2 * L}}},
      {"two tones a sample apart", {{0, L, 440}, {L + 1, 2 * L + 1, 440}}, {{0, L}, {L + 1, L}}},
      {"a rest between",
       {{0, L, 440}, {L, L + 500, 32000}, {L + 500, 2 * L + 500, 523}},
       {{0, L}, {L + 500, L}}},
      {"a pitch change", {{0, 1000, 3951}, {1000, 3000, 37}}, {{0, 3000}}},
      {"one sample", {{10, 11, 440}}, {{10, 1}}},
      {"the highest audible pitch", {{5, 1005, 19886}}, {{5, 1000}}},
      {"an empty tone", {{10, 10, 440}}, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SoundingStretches(RenderedTones(c.tones, 2 * L + 2000)), c.stretches) << c.name;
  }
}

TEST(Synth, SilentPitchesGiveExactZeros) {
  // 19887 Hz sounds at 1193180 / 59 Hz, above 20 kHz.
  for (const int frequencyHz : {0, 20000, 32000, 19887, 32767, -5}) {
    const Samples samples = RenderedTones({{0, 4800, frequencyHz}}, 4800);
    EXPECT_EQ(SoundingStretches(samples), std::vector<Stretch>{}) << frequencyHz;
  }
}

// The pitch from the rising zero crossings, each placed between its two
// samples by linear interpolation.
double MeasuredPitchHz(const Samples& samples) {
  double first = -1, last = -1;
  // Starts at -1 because n crossings enclose n - 1 cycles. The samples must hold at least two
  // crossings.
  int cycles = -1;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    if (samples[i - 1] >= 0 || samples[i] <= 0) continue;
    // A step from -3000 to 1000 crosses 0 three quarters of the way to sample i.
    const double at = (i - 1) + static_cast<double>(-samples[i - 1]) / (samples[i] - samples[i - 1]);
    if (first < 0) first = at;
    last = at;
    ++cycles;
  }
  return static_cast<double>(cycles) * SampleRateHz / (last - first);
}

TEST(Synth, SoundsThePitchTheTimerMakes) {
  // 1193180 / 440 is about 2711.8 and gives the count 2711. The next count, 2712, would sound
  // about 0.16 Hz lower, well outside the tolerance of 0.01.
  const struct {
    int frequencyHz;
    double pitchHz;
  } cases[] = {
      {440, 1193180.0 / 2711}, {37, 1193180.0 / 32248}, {1000, 1193180.0 / 1193},
      {3951, 1193180.0 / 301}, {12000, 1193180.0 / 99},
  };
  for (const auto& c : cases) {
    // Ten seconds spread the error in placing the first and last crossing over many cycles.
    const Samples samples = RenderedTones({{0, 10 * SampleRateHz, c.frequencyHz}}, 10 * SampleRateHz);
    EXPECT_NEAR(MeasuredPitchHz(samples), c.pitchHz, 0.01) << c.frequencyHz;
  }
}

TEST(Synth, ABackToBackToneOfTheSamePitchContinuesTheWave) {
  for (const int frequencyHz : {440, 3951}) {
    const Samples split = RenderedTones({{0, 30001, frequencyHz}, {30001, 70000, frequencyHz}}, 70000);
    const Samples whole = RenderedTones({{0, 70000, frequencyHz}}, 70000);
    EXPECT_EQ(split, whole) << frequencyHz;
  }
}

TEST(Synth, APitchChangeKeepsThePhase) {
  // The 440 Hz tone stops three quarters into a cycle, in its low half; the
  // 880 Hz tone goes on low and rises after a quarter of its own cycle.
  // Starting it afresh would jump straight to the high level instead.
  const double lowPitchHz = 1193180.0 / 2711;
  const double highPitchHz = 1193180.0 / 1355;
  const SampleTime change = std::lround(10.75 * SampleRateHz / lowPitchHz);
  const Samples samples = RenderedTones({{0, change, 440}, {change, 2 * change, 880}}, 2 * change);
  EXPECT_EQ(samples[change - 1], -Synth::Amplitude);
  EXPECT_EQ(samples[change], -Synth::Amplitude);

  const double phaseAtChange = std::fmod(change * lowPitchHz / SampleRateHz, 1.0);
  // The part of the cycle still to go carries over as a fraction: about 0.25, now taken at the
  // higher pitch.
  const double expectedRise = change + (1.0 - phaseAtChange) * SampleRateHz / highPitchHz;
  std::size_t rise = change;
  while (samples[rise] < 0) ++rise;
  EXPECT_NEAR(static_cast<double>(rise), expectedRise, 1.0);
}

TEST(Synth, AfterSilenceAToneStartsAtPhaseZero) {
  const Samples alone = RenderedTones({{0, 5000, 440}}, 5000);
  EXPECT_EQ(alone[0], Synth::Amplitude);  // a hard onset straight to the high level

  // Silence comes in two kinds here: no tone at all from 1234 to 3000, and a queued tone of silent
  // pitch from 8000 to 8500. After either, the next 5000 samples must equal those of a tone played
  // alone.
  const Samples later = RenderedTones(
      {{0, 1234, 440}, {3000, 8000, 440}, {8000, 8500, 32000}, {8500, 13500, 440}}, 13500);
  EXPECT_EQ(Samples(later.begin() + 3000, later.begin() + 8000), alone) << "after a gap";
  EXPECT_EQ(Samples(later.begin() + 8500, later.end()), alone) << "after a rest";
}

TEST(Synth, StopCutsTheSoundAtOnce) {
  Synth synth;
  synth.AddTone(0, 48000, 440);
  synth.AddTone(48000, 96000, 523);
  Samples samples = Rendered(synth, 0, 1000);
  // The stop lies ahead of the 1000 samples rendered, so the first tone still sounds up to 1500.
  // Rendering then runs to 100000, past the end of the second tone, to show that it was dropped.
  synth.StopAt(1500);
  const Samples rest = Rendered(synth, 1000, 99000);
  samples.insert(samples.end(), rest.begin(), rest.end());
  EXPECT_EQ(SoundingStretches(samples), (std::vector<Stretch>{{0, 1500}}));
  EXPECT_EQ(synth.PendingTones(), 0u);
}

TEST(Synth, StopDropsAToneNotYetStarted) {
  Synth synth;
  synth.AddTone(1000, 2000, 440);
  synth.StopAt(500);
  EXPECT_EQ(SoundingStretches(Rendered(synth, 0, 3000)), std::vector<Stretch>{});
}

TEST(Synth, AToneAfterAStopStartsAfresh) {
  Synth synth;
  synth.AddTone(0, 10000, 440);
  Rendered(synth, 0, 1000);
  // Without the stop, a tone of the same pitch starting at 2000 would carry on the wave. Index
  // 1000 of the part rendered next is sample 2000.
  synth.StopAt(2000);
  synth.AddTone(2000, 7000, 440);
  const Samples after = Rendered(synth, 1000, 6000);
  EXPECT_EQ(Samples(after.begin() + 1000, after.end()), RenderedTones({{0, 5000, 440}}, 5000));
}

TEST(Synth, AToneQueuedLateSoundsFromTheNextSample) {
  Synth synth;
  Rendered(synth, 0, 1000);
  // The 500 samples already past are lost and the end stays at 2000, so 1000 samples sound.
  synth.AddTone(500, 2000, 440);
  EXPECT_EQ(SoundingStretches(Rendered(synth, 1000, 2000)), (std::vector<Stretch>{{0, 1000}}));
}

TEST(Synth, KeepsOnlyTheTonesNotYetRendered) {
  Synth synth;
  SampleTime renderedTo = 0;
  for (SampleTime start = 0; start < 200000; start += 300) {
    synth.AddTone(start, start + 300, start % 600 == 0 ? 440 : 523);
    // Rendering keeps up with the start of each tone, so finished ones must go: 667 are queued in
    // all and at most 3 may be pending.
    for (; renderedTo < start; renderedTo += 256) Rendered(synth, renderedTo, 256);
    ASSERT_LE(synth.PendingTones(), 3u) << start;
  }
  Rendered(synth, renderedTo, 1000);
  EXPECT_EQ(synth.PendingTones(), 0u);
}

TEST(Synth, RenderingInPiecesGivesTheSameSamples) {
  const std::vector<ToneSpec> tones = {
      {100, 5100, 440}, {5100, 9000, 523},    {9000, 9500, 32000}, {9500, 12000, 3951},
      {13000, 14000, 19886}, {14000, 30000, 37},
  };
  constexpr SampleTime Length = 32000;
  const Samples whole = RenderedTones(tones, Length);
  for (const SampleTime piece : {1, 256, 1000, 4097}) {
    Synth synth;
    for (const ToneSpec& t : tones) synth.AddTone(t.start, t.end, t.frequencyHz);
    Samples pieces;
    for (SampleTime from = 0; from < Length; from += piece) {
      // The last piece may be shorter: 4097 fits seven times into 32000 and leaves 3321.
      const Samples part = Rendered(synth, from, std::min(piece, Length - from));
      pieces.insert(pieces.end(), part.begin(), part.end());
    }
    EXPECT_EQ(pieces, whole) << piece;
  }
}

// The signal through a Blackman-Harris window, whose far side lobes are so
// low that the strong harmonics leak nothing measurable into the weak
// frequencies between them.
std::vector<double> Windowed(const Samples& samples) {
  std::vector<double> out(samples.size());
  const double last = static_cast<double>(samples.size() - 1);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double a = 2 * std::numbers::pi * static_cast<double>(i) / last;
    // The weight is 0.00006 at both ends and 1 in the middle. At least two samples are needed,
    // since the index is divided by last.
    const double w = 0.35875 - 0.48829 * std::cos(a) + 0.14128 * std::cos(2 * a) - 0.01168 * std::cos(3 * a);
    out[i] = samples[i] * w;
  }
  return out;
}

double AmplitudeAt(const std::vector<double>& windowed, double frequencyHz) {
  // One term of a Fourier transform, taken by turning a unit vector by a fixed angle for each
  // sample. The result is not scaled by the length, so it serves for ratios only.
  const std::complex<double> turn = std::polar(1.0, -2 * std::numbers::pi * frequencyHz / SampleRateHz);
  std::complex<double> rotation = 1.0, sum = 0.0;
  for (const double x : windowed) {
    sum += x * rotation;
    rotation *= turn;
  }
  return std::abs(sum);
}

// The power of the harmonics above half the sample rate that fold back
// below 16 kHz, relative to the fundamental, in dB. A band-limited square
// wave keeps almost none of it; a naive one folds every harmonic back at
// its full 1/k amplitude.
double FoldedPowerDb(const Samples& samples, double pitchHz) {
  constexpr double Nyquist = SampleRateHz / 2.0;
  const std::vector<double> windowed = Windowed(samples);
  const double fundamental = AmplitudeAt(windowed, pitchHz);
  double folded = 0.0;
  // A square wave has odd harmonics only, so k goes up by 2.
  for (int k = 3; k * pitchHz < 40 * Nyquist; k += 2) {
    if (k * pitchHz < Nyquist) continue;
    // Folding mirrors a frequency about half the rate: 1.3 times the rate lands on 0.3, and 1.7
    // times on 0.7 and then 0.3.
    double at = std::fmod(k * pitchHz, SampleRateHz);
    if (at > Nyquist) at = SampleRateHz - at;
    if (at < 16000) folded += std::pow(AmplitudeAt(windowed, at) / fundamental, 2);
  }
  return 10 * std::log10(folded);
}

TEST(Synth, BandLimitingKeepsFoldedHarmonicsOutOfTheAudibleRange) {
  const double pitchHz = 1193180.0 / 301;  // B7, 3951 Hz, the highest note of the table
  const Samples synthesized = RenderedTones({{0, SampleRateHz, 3951}}, SampleRateHz);

  // The measure tells a naive square apart: its folded harmonics come to
  // about -13 dB, against about -39 dB with band-limited edges.
  Samples naive(synthesized.size());
  for (std::size_t i = 0; i < naive.size(); ++i) {
    naive[i] = std::fmod(i * pitchHz / SampleRateHz, 1.0) < 0.5 ? Synth::Amplitude : -Synth::Amplitude;
  }
  // The limits lie between the two levels, 7 dB below the naive one and 9 dB above the
  // band-limited one.
  EXPECT_GT(FoldedPowerDb(naive, pitchHz), -20.0);
  EXPECT_LT(FoldedPowerDb(synthesized, pitchHz), -30.0);
}

}  // namespace
}  // namespace cantoplex
