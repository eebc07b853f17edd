#include "console/Synth.h"

#include <algorithm>
#include <cmath>

namespace cantoplex {
namespace {

constexpr double PhaseUnit = 4294967296.0;  // 2^32: one cycle of the phase
constexpr std::uint32_t HalfCycle = 0x80000000u;

// The phase step of the pitch the timer makes for a frequency: the timer
// divides its input by a whole number, so 440 Hz sounds at 1193180 / 2711 Hz.
// 0 when the tone is silence.
std::uint32_t PhaseStep(int frequencyHz) {
  if (frequencyHz <= 0) return 0;
  const std::int64_t divisor = TimerInputHz / frequencyHz;
  if (divisor == 0 || static_cast<double>(TimerInputHz) / divisor >= Synth::HighestPitchHz) return 0;
  // Cycles per sample in units of 2^-32, rounded; exact integer arithmetic
  // keeps the pitch the same however the samples are split into ranges.
  const std::int64_t numerator = TimerInputHz << 32;
  const std::int64_t denominator = divisor * SampleRateHz;
  return static_cast<std::uint32_t>((numerator + denominator / 2) / denominator);
}

// The correction that turns the naive step of a unit rising edge at phase 0
// into a band-limited one, for the two samples nearest the edge; t is the
// phase in cycles, dt the phase step.
double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// The square wave, high for the first half of each cycle, at a phase near
// one of its edges.
double BandLimitedSquare(std::uint32_t phase, std::uint32_t step) {
  const double t = phase / PhaseUnit;
  const double dt = step / PhaseUnit;
  const double naive = phase < HalfCycle ? 1.0 : -1.0;
  const double fallingEdgePhase = static_cast<std::uint32_t>(phase + HalfCycle) / PhaseUnit;
  return naive + PolyBlep(t, dt) - PolyBlep(fallingEdgePhase, dt);
}

// The phase a given number of samples on. The phase wraps around once a
// cycle, and the arithmetic wraps with it.
std::uint32_t PhaseAfter(std::uint32_t phase, SampleTime samples, std::uint32_t step) {
  return phase + static_cast<std::uint32_t>(static_cast<std::uint64_t>(samples) * step);
}

// Never 0 inside a tone, so that 0 always means silence: a sample that
// rounds to 0 near an edge keeps the smallest level of its sign instead.
std::int16_t ToSample(double level) {
  const long rounded = std::lrint(level * Synth::Amplitude);
  if (rounded != 0) return static_cast<std::int16_t>(rounded);
  return level < 0 ? -1 : 1;
}

}  // namespace

void Synth::AddTone(SampleTime start, SampleTime end, int frequencyHz) {
  start = std::max({start, lastEnd_, renderedTo_});
  if (end <= start) return;
  lastEnd_ = end;

  Tone tone{start, end, PhaseStep(frequencyHz)};
  // Silence needs no tone: the output is 0 wherever none sounds, and the
  // tone after it cannot start where the wave left off.
  if (tone.phaseStep == 0) return;
  if (start == waveEnd_) {
    tone.startPhase = waveEndPhase_;
    tone.fromSilence = false;
  }
  waveEnd_ = end;
  waveEndPhase_ = PhaseAfter(tone.startPhase, end - start, tone.phaseStep);

  tones_.erase(tones_.begin(), tones_.begin() + static_cast<std::ptrdiff_t>(head_));
  head_ = 0;
  tones_.push_back(tone);
}

void Synth::StopAt(SampleTime at) {
  while (PendingTones() > 0 && tones_.back().start >= at) tones_.pop_back();
  if (PendingTones() > 0) tones_.back().end = std::min(tones_.back().end, at);
  lastEnd_ = std::min(lastEnd_, at);
  waveEnd_ = -1;  // what comes after a cut starts afresh
  DropRendered();
}

void Synth::Render(SampleTime from, std::span<std::int16_t> out) {
  std::fill(out.begin(), out.end(), std::int16_t{0});
  const SampleTime to = from + static_cast<SampleTime>(out.size());
  for (std::size_t i = head_; i < tones_.size() && tones_[i].start < to; ++i) {
    const Tone& tone = tones_[i];
    const SampleTime first = std::max(tone.start, from);
    const SampleTime last = std::min(tone.end, to);
    if (first < last) RenderTone(tone, first, out.subspan(first - from, last - first));
  }
  renderedTo_ = std::max(renderedTo_, to);
  DropRendered();
}

void Synth::RenderTone(const Tone& tone, SampleTime from, std::span<std::int16_t> out) const {
  const std::uint32_t step = tone.phaseStep;
  std::uint32_t phase = PhaseAfter(tone.startPhase, from - tone.start, step);
  // Only the samples less than one step from an edge need the correction.
  // Doubled, the phase is the position within the half cycle, with both
  // edges at 0, so one comparison each way tells.
  const std::uint32_t nearEdge = 2 * step;
  for (std::size_t i = 0; i < out.size(); ++i, phase += step) {
    const std::uint32_t inHalf = phase << 1;
    if (inHalf >= nearEdge && inHalf <= std::uint32_t{0} - nearEdge) {
      out[i] = static_cast<std::int16_t>(phase < HalfCycle ? Amplitude : -Amplitude);
    } else {
      out[i] = ToSample(BandLimitedSquare(phase, step));
    }
  }
  // A tone that starts from silence has no low half before its onset: the
  // onset is a hard edge up to the high level.
  if (tone.fromSilence && from == tone.start && !out.empty()) out[0] = Amplitude;
}

void Synth::DropRendered() {
  while (head_ < tones_.size() && tones_[head_].end <= renderedTo_) ++head_;
}

}  // namespace cantoplex
