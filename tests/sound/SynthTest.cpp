#include "sound/Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <span>
#include <vector>

#include "support/StrayComponents.h"

namespace cantoplex {
namespace {

constexpr SampleTime Reach = Synth::LookaheadSamples;
constexpr double A = Synth::Amplitude;

using Samples = std::vector<std::int16_t>;

// A tone between exact moments, in samples; the whole samples are those
// moments rounded, as the console hands them over.
ToneSpan Span(double exactStart, double exactEnd, int frequencyHz) {
  return {std::llround(exactStart), std::llround(exactEnd), exactStart, exactEnd, frequencyHz, 0};
}

double HalfPeriodSamples(int frequencyHz) { return SampleRateHz / TimerPitchHz(frequencyHz) / 2; }

Samples Rendered(Synth& synth, SampleTime from, SampleTime length) {
  Samples out(static_cast<std::size_t>(length));
  synth.Render(from, out);
  return out;
}

Samples RenderedTones(const std::vector<ToneSpan>& tones, SampleTime length) {
  Synth synth;
  for (const ToneSpan& tone : tones) synth.AddTone(tone);
  return Rendered(synth, 0, length);
}

Samples Slice(const Samples& samples, SampleTime from, SampleTime to) {
  return Samples(samples.begin() + from, samples.begin() + to);
}

// The first moment at or after `from` at which the wave passes `level`,
// placed between its two samples by linear interpolation.
double CrossingAt(const Samples& samples, SampleTime from, double level) {
  for (auto i = static_cast<std::size_t>(from) + 1; i < samples.size(); ++i) {
    const double before = samples[i - 1] - level;
    const double after = samples[i] - level;
    if (before == 0) return static_cast<double>(i - 1);
    if ((before < 0) != (after < 0)) return static_cast<double>(i - 1) + before / (before - after);
  }
  return -1;
}

// Where the sound begins and ends: the first and one past the last sample
// that is not 0.
struct Extent {
  SampleTime first = -1;
  SampleTime end = -1;
};

Extent SoundExtent(const Samples& samples) {
  Extent extent;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (samples[i] == 0) continue;
    if (extent.first < 0) extent.first = static_cast<SampleTime>(i);
    extent.end = static_cast<SampleTime>(i) + 1;
  }
  return extent;
}

TEST(Synth, EveryLevelChangeFallsAtItsExactMoment) {
  // The band-limited step passes half its height at its moment, so the
  // crossing tells the moment to a small part of a sample. Each change here
  // lies more than a step's reach from the others, so none disturbs it.
  const double fall440 = HalfPeriodSamples(440);
  const struct {
    const char* name;
    ToneSpan tone;
    double searchFrom;
    double level;  // the level passed: half the step
    double moment;
  } cases[] = {
      {"a start on a sample", Span(1000.0, 1400.0, 37), 900, A / 2, 1000.0},
      {"a start a quarter after it", Span(1000.25, 1400.0, 37), 900, A / 2, 1000.25},
      {"a start halfway between", Span(1000.5, 1400.0, 37), 900, A / 2, 1000.5},
      {"a start just before the next", Span(1000.9, 1400.0, 37), 900, A / 2, 1000.9},
      {"an end from the high half", Span(1000.0, 1300.7, 37), 1200, A / 2, 1300.7},
      {"an end from the low half", Span(1000.0, 1000.0 + 2 * fall440 - 25.3, 440), 1000 + 2 * fall440 - 35, -A / 2,
       1000.0 + 2 * fall440 - 25.3},
      {"the first fall", Span(1000.0, 1400.0, 440), 1020, 0.0, 1000.0 + fall440},
      {"the rise after it", Span(1000.0, 1400.0, 440), 1000 + fall440 + 20, 0.0, 1000.0 + 2 * fall440},
  };
  for (const auto& c : cases) {
    const Samples samples = RenderedTones({c.tone}, 2000);
    EXPECT_NEAR(CrossingAt(samples, static_cast<SampleTime>(c.searchFrom), c.level), c.moment, 0.05) << c.name;
  }
}

TEST(Synth, SilenceIsExactlyZeroOutsideAToneAndItsRinging) {
  const struct {
    ToneSpan tone;
  } cases[] = {
      {Span(500.0, 4000.0, 440)},
      {Span(500.3, 4000.6, 3951)},
      {Span(777.77, 1234.56, 19886)},
      {Span(500.0, 501.0, 440)},  // a single sample's length still rings out
  };
  for (const auto& c : cases) {
    const Samples samples = RenderedTones({c.tone}, 6000);
    const Extent extent = SoundExtent(samples);
    EXPECT_GE(extent.first, static_cast<SampleTime>(std::floor(c.tone.exactStart)) - Reach + 1) << c.tone.frequencyHz;
    EXPECT_LE(extent.end, static_cast<SampleTime>(std::floor(c.tone.exactEnd)) + Reach + 1) << c.tone.frequencyHz;
    EXPECT_GT(extent.end, extent.first) << c.tone.frequencyHz;
  }
}

TEST(Synth, SilentPitchesGiveExactZeros) {
  // 19887 Hz sounds at 1193180 / 59 Hz, above 20 kHz.
  for (const int frequencyHz : {0, 20000, 32000, 19887, 32767, -5}) {
    const Samples samples = RenderedTones({Span(100.5, 4800.0, frequencyHz)}, 4800);
    EXPECT_EQ(SoundExtent(samples).first, -1) << frequencyHz;
  }
}

// The pitch from the rising zero crossings, each placed between its two
// samples by linear interpolation: finer than the helper the host tests use.
double MeasuredPitchHz(const Samples& samples) {
  double first = -1, last = -1;
  int cycles = -1;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    // The edge itself, not the ringing of a start or an end around 0; an
    // edge may pass 0 on a sample.
    if (samples[i - 1] >= 0 || samples[i] < 0 || samples[i] - samples[i - 1] < A / 2) continue;
    const double at = (i - 1) + static_cast<double>(-samples[i - 1]) / (samples[i] - samples[i - 1]);
    if (first < 0) first = at;
    last = at;
    ++cycles;
  }
  return static_cast<double>(cycles) * SampleRateHz / (last - first);
}

TEST(Synth, SoundsThePitchTheTimerMakes) {
  const struct {
    int frequencyHz;
    double pitchHz;
  } cases[] = {
      {440, 1193180.0 / 2711}, {37, 1193180.0 / 32248}, {1000, 1193180.0 / 1193},
      {3951, 1193180.0 / 301}, {12000, 1193180.0 / 99},
  };
  for (const auto& c : cases) {
    const Samples samples = RenderedTones({Span(0, 10 * SampleRateHz, c.frequencyHz)}, 10 * SampleRateHz);
    EXPECT_NEAR(MeasuredPitchHz(samples), c.pitchHz, 0.01) << c.frequencyHz;
  }
}

TEST(Synth, TonesBackToBackAtOnePitchSoundAsOneTone) {
  // No gap and no seam, wherever between samples the boundary falls.
  for (const int frequencyHz : {440, 3951, 19886}) {
    for (const double boundary : {30001.0, 30001.37, 45000.5}) {
      const Samples split =
          RenderedTones({Span(10.5, boundary, frequencyHz), Span(boundary, 70000.25, frequencyHz)}, 70100);
      const Samples whole = RenderedTones({Span(10.5, 70000.25, frequencyHz)}, 70100);
      EXPECT_EQ(split, whole) << frequencyHz << " split at " << boundary;
    }
  }
}

TEST(Synth, APitchChangeKeepsThePhase) {
  // The 440 Hz tone stops three quarters into a cycle, in its low half; the
  // 880 Hz tone goes on low and rises after a quarter of its own cycle.
  // Starting it afresh would jump straight to the high level instead.
  const double lowCycle = 2 * HalfPeriodSamples(440);
  const double highCycle = 2 * HalfPeriodSamples(880);
  const double change = 1000.0 + 10.75 * lowCycle;
  const Samples samples =
      RenderedTones({Span(1000.0, change, 440), Span(change, 2 * change, 880)}, static_cast<SampleTime>(2 * change));
  const auto at = static_cast<std::size_t>(change);
  for (std::size_t i = at - 4; i <= at + 4; ++i) EXPECT_LT(samples[i], -0.8 * A) << "sample " << i;
  EXPECT_NEAR(CrossingAt(samples, static_cast<SampleTime>(change), 0.0), change + 0.25 * highCycle, 0.05);
}

TEST(Synth, AfterSilenceAToneStartsAtPhaseZero) {
  constexpr SampleTime Length = 5000;
  const Samples alone = RenderedTones({Span(100, 100 + Length, 440)}, 100 + Length + Reach + 1);
  const Samples expected = Slice(alone, 100 - Reach, 100 + Length + Reach + 1);
  const Samples later = RenderedTones(
      {Span(0, 1234, 440), Span(3000, 8000, 440), Span(8000, 8500, 32000), Span(8500, 13500, 440)}, 14000);
  EXPECT_EQ(Slice(later, 3000 - Reach, 8000 + Reach + 1), expected) << "after a gap";
  EXPECT_EQ(Slice(later, 8500 - Reach, 13500 + Reach + 1), expected) << "after a rest";
}

TEST(Synth, StopCutsTheSoundAtOnce) {
  Synth synth;
  synth.AddTone(Span(0, 48000, 37));
  synth.AddTone(Span(48000, 96000, 523));
  Samples samples = Rendered(synth, 0, 1000);
  synth.StopAt(1500);
  const Samples rest = Rendered(synth, 1000, 99000);
  samples.insert(samples.end(), rest.begin(), rest.end());
  // 37 Hz is still in its first, high half: the cut is a step down to 0.
  EXPECT_NEAR(CrossingAt(samples, 1400, A / 2), 1500.0, 0.05);
  EXPECT_LE(SoundExtent(samples).end, 1500 + Reach + 1);
  EXPECT_EQ(synth.PendingTones(), 0u);
}

TEST(Synth, StopDropsAToneNotYetStarted) {
  Synth synth;
  synth.AddTone(Span(1000, 2000, 440));
  synth.StopAt(500);
  EXPECT_EQ(SoundExtent(Rendered(synth, 0, 3000)).first, -1);
}

TEST(Synth, AToneAfterAStopStartsAfresh) {
  Synth synth;
  synth.AddTone(Span(0, 10000, 440));
  Rendered(synth, 0, 1000);
  synth.StopAt(2000);
  synth.AddTone(Span(2000, 7000, 440));
  const Samples after = Rendered(synth, 1000, 7000);
  // Once the cut's ringing has passed, only the new tone sounds.
  const Samples fresh = RenderedTones({Span(2000, 7000, 440)}, 8000);
  EXPECT_EQ(Slice(after, 1000 + Reach + 1, 7000), Slice(fresh, 2000 + Reach + 1, 8000));
}

TEST(Synth, AToneQueuedLateRisesFromTheFirstSampleNotYetRendered) {
  Synth synth;
  Rendered(synth, 0, 1000);
  synth.AddTone(Span(500, 2000, 440));
  const Samples late = Rendered(synth, 1000, 2000);
  // Its whole onset, as if it had been queued to start a reach later.
  const Samples whole = RenderedTones({Span(1000 + Reach, 2000, 440)}, 3000);
  EXPECT_EQ(late, Slice(whole, 1000, 3000));
  EXPECT_LT(SoundExtent(late).first, Reach);
}

TEST(Synth, KeepsOnlyTheTonesNotYetRendered) {
  Synth synth;
  SampleTime renderedTo = 0;
  for (SampleTime start = 0; start < 200000; start += 300) {
    synth.AddTone(Span(start + 0.5, start + 300.5, start % 600 == 0 ? 440 : 523));
    for (; renderedTo < start; renderedTo += 256) Rendered(synth, renderedTo, 256);
    ASSERT_LE(synth.PendingTones(), 3u) << start;
  }
  Rendered(synth, renderedTo, 1000);
  EXPECT_EQ(synth.PendingTones(), 0u);
}

TEST(Synth, RenderingInPiecesGivesTheSameSamples) {
  const std::vector<ToneSpan> tones = {
      Span(100.25, 5100.5, 440),   Span(5100.5, 9000.75, 523),    Span(9000.75, 9500.0, 32000),
      Span(9500.0, 12000.3, 3951), Span(13000.1, 14000.9, 19886), Span(14000.9, 30000.0, 37),
  };
  constexpr SampleTime Length = 32000;
  const Samples whole = RenderedTones(tones, Length);
  for (const SampleTime piece : {1, 17, 256, 1000, 4097}) {
    Synth synth;
    for (const ToneSpan& tone : tones) synth.AddTone(tone);
    Samples pieces;
    for (SampleTime from = 0; from < Length; from += piece) {
      const Samples part = Rendered(synth, from, std::min(piece, Length - from));
      pieces.insert(pieces.end(), part.begin(), part.end());
    }
    EXPECT_EQ(pieces, whole) << piece;
  }
}

TEST(Synth, SkippedSamplesAreLostButTheWaveGoesOn) {
  const ToneSpan tone = Span(100.5, 40000.5, 440);
  const Samples whole = RenderedTones({tone}, 41000);
  Synth synth;
  synth.AddTone(tone);
  Rendered(synth, 0, 1000);
  EXPECT_EQ(Rendered(synth, 30000, 11000), Slice(whole, 30000, 41000));
}

Samples SustainedTone(int frequencyHz) {
  return RenderedTones({Span(0, 3 * SampleRateHz, frequencyHz)}, 3 * SampleRateHz);
}

std::span<const std::int16_t> Middle(const Samples& samples) {
  return std::span<const std::int16_t>(samples).subspan(SampleRateHz, spectrum::WindowSamples);
}

TEST(Synth, NothingButOddHarmonicsComesOutOfTheAudibleBand) {
  // The measure tells a naive square apart: its folded harmonics are no
  // more than 30 dB below the tone.
  const double pitchHz = TimerPitchHz(3951);
  Samples naive(3 * SampleRateHz);
  for (std::size_t i = 0; i < naive.size(); ++i) {
    naive[i] = static_cast<std::int16_t>(std::fmod(i * pitchHz / SampleRateHz, 1.0) < 0.5 ? A : -A);
  }
  EXPECT_GT(spectrum::WorstStrayComponent(Middle(naive), pitchHz).levelDb, -30.0);

  for (const int frequencyHz : {131, 2093, 7902, 12000, 19886}) {
    const spectrum::Component worst =
        spectrum::WorstStrayComponent(Middle(SustainedTone(frequencyHz)), TimerPitchHz(frequencyHz));
    EXPECT_LT(worst.levelDb, -80.0) << frequencyHz << " Hz, at " << worst.frequencyHz << " Hz";
  }
}

TEST(Synth, TheWaveHasItsFlatTopNoDcAndRoomToSpare) {
  for (const int frequencyHz : {37, 440, 3951, 19886}) {
    const Samples samples = SustainedTone(frequencyHz);
    EXPECT_LT(std::abs(spectrum::WindowedMean(Middle(samples), A)), 1e-5) << frequencyHz;
    const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
    EXPECT_LT(std::max(-*low, +*high), 1.5 * A) << frequencyHz;
  }
  // A low tone lies on its flat top but for the ringing around its edges.
  const Samples low = SustainedTone(131);
  const auto onTop = std::count_if(low.begin(), low.end(), [](std::int16_t s) { return std::abs(s) == A; });
  EXPECT_GT(static_cast<double>(onTop), 0.8 * static_cast<double>(low.size()));
}

}  // namespace
}  // namespace cantoplex
