#include "sound/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace cantoplex {
namespace {

// The whole number the timer divides its input by for a frequency; 0 when
// the tone sounds as silence.
std::int64_t TimerDivisor(int frequencyHz) {
  if (frequencyHz <= 0) return 0;
  const std::int64_t divisor = TimerInputHz / frequencyHz;
  if (divisor == 0 || static_cast<double>(TimerInputHz) / static_cast<double>(divisor) >= Synth::HighestPitchHz) {
    return 0;
  }
  return divisor;
}

// The half period of the timer's pitch in moments: 440 Hz sounds at
// 1193180 / 2711 Hz, and half of its period is 2711 x SampleRateHz moments.
// 0 when the tone is silence.
std::int64_t HalfPeriodMoments(int frequencyHz) { return TimerDivisor(frequencyHz) * SampleRateHz; }

std::int64_t FloorDivide(std::int64_t value, std::int64_t divisor) {
  const std::int64_t quotient = value / divisor;
  return quotient * divisor > value ? quotient - 1 : quotient;
}

// To the nearest whole number, ties to even, as lrint does but without a
// call, so that the loop over a chunk vectorizes: adding 1.5 x 2^23 leaves
// the rounded value in the float's low bits (for any level below 2^22).
// (A copy of the bits rather than std::bit_cast, which the web build's
// standard library lacks; the compilers make the same single move of it.)
std::int32_t BitsOf(float value) {
  std::int32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

std::int16_t ToSample(float level) {
  constexpr float Shift = 12582912.0f;
  const std::int32_t rounded = BitsOf(level + Shift) - BitsOf(Shift);
  return static_cast<std::int16_t>(std::clamp(rounded, -32767, 32767));
}

}  // namespace

double TimerPitchHz(int frequencyHz) {
  const std::int64_t divisor = TimerDivisor(frequencyHz);
  return divisor == 0 ? 0 : static_cast<double>(TimerInputHz) / static_cast<double>(divisor);
}

// The table is built here rather than in the first render, which may run
// in an audio callback.
Synth::Synth() : table_(StepTable::Get()) {}

void Synth::AddTone(const ToneSpan& tone) {
  const Moment start = std::max<Moment>(std::llround(tone.exactStart * UnitsPerSample), lastEnd_);
  const Moment end = std::llround(tone.exactEnd * UnitsPerSample);
  if (end <= start) return;
  lastEnd_ = end;
  const Moment halfPeriod = HalfPeriodMoments(tone.frequencyHz);
  // Silence needs no tone: the output is 0 wherever none sounds, and the
  // tone after it cannot carry on a wave that stopped.
  if (halfPeriod == 0) return;
  tones_.erase(tones_.begin(), tones_.begin() + static_cast<std::ptrdiff_t>(head_));
  head_ = 0;
  tones_.push_back({start, end, halfPeriod});
}

void Synth::StopAt(SampleTime at) {
  const Moment cut = std::max(at * UnitsPerSample, committedTo_);
  // The tone sounding began before anything committed, so it stays.
  while (PendingTones() > 0 && tones_.back().start >= cut) tones_.pop_back();
  if (PendingTones() > 0) {
    tones_.back().end = std::min(tones_.back().end, cut);
    tones_.back().cut = true;
  }
  lastEnd_ = std::min(lastEnd_, cut);
}

void Synth::Render(SampleTime from, std::span<std::int16_t> out) {
  if (!started_) {
    // The sound begins here: a tone starting now rises at once, its ringing
    // before the moment left out, and none can start any earlier.
    started_ = true;
    renderedTo_ = from;
    quietFrom_ = from;
    committedTo_ = from * UnitsPerSample;
  } else if (from > renderedTo_) {
    SkipTo(from);
  }
  for (std::size_t done = 0; done < out.size();) {
    const std::size_t count = std::min(static_cast<std::size_t>(ChunkSamples), out.size() - done);
    RenderChunk(out.subspan(done, count));
    done += count;
  }
}

void Synth::RenderChunk(std::span<std::int16_t> out) {
  const auto count = static_cast<SampleTime>(out.size());
  CommitStepsBefore((renderedTo_ + count + LookaheadSamples) * UnitsPerSample);
  // The naive level first, then the residuals on top of it, so that the
  // second loop has no dependence from one sample to the next.
  const auto ringing = static_cast<std::size_t>(std::clamp<SampleTime>(quietFrom_ - renderedTo_, 0, count));
  std::array<int, ChunkSamples> levels;
  int level = base_;
  for (std::size_t i = 0; i < ringing; ++i) {
    level += levelChange_[i];
    levels[i] = level;
  }
  for (std::size_t i = 0; i < ringing; ++i) out[i] = ToSample(static_cast<float>(levels[i]) + residual_[i]);
  // Past the last step's ringing the wave is flat: the naive level alone.
  std::fill(out.begin() + static_cast<std::ptrdiff_t>(ringing), out.end(), static_cast<std::int16_t>(level));
  base_ = level;
  ShiftWindow(out.size());
}

void Synth::Advance(std::size_t samples) {
  const auto ringing =
      static_cast<std::size_t>(std::clamp<SampleTime>(quietFrom_ - renderedTo_, 0, static_cast<SampleTime>(samples)));
  for (std::size_t i = 0; i < ringing; ++i) base_ += levelChange_[i];
  ShiftWindow(samples);
}

void Synth::ShiftWindow(std::size_t samples) {
  // Only the part still ringing needs to move down; the rest is zero.
  const auto live = static_cast<std::size_t>(
      std::clamp<SampleTime>(quietFrom_ - renderedTo_, 0, static_cast<SampleTime>(WindowSamples)));
  if (live > samples) {
    std::copy(residual_.begin() + samples, residual_.begin() + live, residual_.begin());
    std::copy(levelChange_.begin() + samples, levelChange_.begin() + live, levelChange_.begin());
  }
  const std::size_t cleared = live > samples ? live - samples : 0;
  std::fill(residual_.begin() + cleared, residual_.begin() + live, 0.0f);
  std::fill(levelChange_.begin() + cleared, levelChange_.begin() + live, 0);
  renderedTo_ += static_cast<SampleTime>(samples);
}

void Synth::SkipTo(SampleTime to) {
  while (renderedTo_ < to) {
    // Nothing sounding, ringing or due before the skip ends: jump.
    const bool nothingDue = head_ == tones_.size() || tones_[head_].start >= (to + LookaheadSamples) * UnitsPerSample;
    if (level_ == 0 && renderedTo_ >= quietFrom_ && nothingDue) {
      renderedTo_ = to;
      quietFrom_ = to;
      committedTo_ = std::max(committedTo_, (to + LookaheadSamples) * UnitsPerSample);
      return;
    }
    const SampleTime count = std::min(ChunkSamples, to - renderedTo_);
    CommitStepsBefore((renderedTo_ + count + LookaheadSamples) * UnitsPerSample);
    Advance(static_cast<std::size_t>(count));
  }
}

void Synth::CommitStepsBefore(Moment limit) {
  // A step any earlier would reach samples already rendered.
  const Moment earliestOnset = committedTo_;
  while (head_ < tones_.size()) {
    Tone& tone = tones_[head_];
    if (level_ == 0) {
      const Moment onset = std::max(tone.start, earliestOnset);
      if (onset >= tone.end) {
        ++head_;  // too late to sound at all
        continue;
      }
      if (onset >= limit) break;
      tone.start = onset;
      AddStep(onset, Amplitude);
      level_ = Amplitude;
      nextEdge_ = onset + tone.halfPeriod;
      continue;
    }
    if (nextEdge_ < tone.end) {
      if (nextEdge_ >= limit) break;
      AddStep(nextEdge_, -2 * level_);
      level_ = -level_;
      nextEdge_ += tone.halfPeriod;
      continue;
    }
    if (tone.end >= limit) break;
    const bool carriesOn = !tone.cut && head_ + 1 < tones_.size() && tones_[head_ + 1].start == tone.end;
    if (carriesOn) {
      // The same share of the half period is left at the new pitch, so the
      // wave goes on without a jump. The product fits 64 bits: both half
      // periods are below 2^31 moments.
      const Tone& next = tones_[head_ + 1];
      nextEdge_ = tone.end + (nextEdge_ - tone.end) * next.halfPeriod / tone.halfPeriod;
    } else {
      AddStep(tone.end, -level_);
      level_ = 0;
    }
    ++head_;
  }
  committedTo_ = std::max(committedTo_, limit);
}

void Synth::AddStep(Moment at, int height) {
  const Moment sample = FloorDivide(at, UnitsPerSample);
  const double position =
      static_cast<double>(at - sample * UnitsPerSample) * (static_cast<double>(StepTable::Phases) / UnitsPerSample);
  const int phase = std::min(static_cast<int>(position), StepTable::Phases - 1);
  const StepTable::Phase& row = table_.At(phase);
  const auto scale = static_cast<float>(height);
  const auto slopeScale = static_cast<float>(height * (position - phase));
  // A step lies at least a reach past the render position, so its taps fall
  // inside the window; only the first steps of the sound lie closer, and
  // their taps before it are left out.
  const SampleTime firstSlot = sample - StepTable::ReachSamples + 1 - renderedTo_;
  const int firstTap = static_cast<int>(std::max<SampleTime>(0, -firstSlot));
  float* taps = residual_.data() + firstSlot;
  for (int tap = firstTap; tap < StepTable::Taps; ++tap) {
    taps[tap] += scale * row.residual[tap] + slopeScale * row.slope[tap];
  }
  const SampleTime changeSlot = sample + 1 - renderedTo_;
  if (changeSlot > 0) {
    levelChange_[static_cast<std::size_t>(changeSlot)] += height;
  } else {
    base_ += height;
  }
  quietFrom_ = std::max(quietFrom_, sample + StepTable::ReachSamples + 1);
}

}  // namespace cantoplex
