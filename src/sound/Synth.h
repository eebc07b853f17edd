#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "console/Clock.h"
#include "console/ToneSpan.h"
#include "sound/StepTable.h"

namespace cantoplex {

// The pitch the speaker's timer makes for a frequency, 1 193 180 / d Hz
// with d = 1 193 180 div f; 0 for a tone that sounds as silence (0 Hz, or a
// pitch at or above Synth::HighestPitchHz).
double TimerPitchHz(int frequencyHz);

// Turns timed tones into 16-bit mono samples at SampleRateHz: the sound of
// the PC speaker, a square wave at the pitch its timer makes. Every change
// of level, each half-period edge and a tone's start and end, falls at its
// exact moment, between samples too, as a band-limited step, so that no
// harmonic above the audible range folds back into it.
//
// The hosts tell it every tone as it is queued and ask it for samples, one
// consecutive range after another; it keeps only the tones not yet rendered,
// so its memory stays small however long the program runs. Rendering never
// allocates, so it may run in an audio callback.
//
// Not thread-safe: a host that adds tones on one thread and renders on
// another holds one lock around every call.
class Synth {
 public:
  // The flat top of the square wave, about -10 dBFS. A band-limited edge
  // overshoots it by a tenth at most, far from the 16-bit limit.
  static constexpr int Amplitude = 10362;

  // Sounding pitches at or above this are silence, as are 0 Hz and the
  // program's rest of 32000 Hz.
  static constexpr double HighestPitchHz = 20000.0;

  // A step's ringing reaches this far before its moment. A sample can be
  // rendered only once every step within this reach after it is known, so a
  // host that wants a tone starting at a moment to start exactly there
  // renders no further than this many samples before it.
  static constexpr SampleTime LookaheadSamples = StepTable::ReachSamples;

  Synth();

  // A tone that sounds from its exact start to its exact end. Tones come in
  // order; one that overlaps the tone before it is cut to start where that
  // one ends. A tone that starts exactly where the last one ends carries its
  // wave on at the same phase. A tone whose start can no longer be placed
  // (the samples its onset reaches are already rendered) starts as soon as
  // it can start whole: its onset rises from the first sample not yet
  // rendered.
  void AddTone(const ToneSpan& tone);

  // Cuts off the tone sounding at `at` and drops every tone after it. What
  // comes next starts afresh, from silence. A moment whose samples are
  // already too close to rendered is moved to the first one that is not.
  void StopAt(SampleTime at);

  // Writes the samples from `from` on into out. Ranges move forward: each
  // call starts at or after the end of the one before it (samples skipped
  // between two calls are lost). The first call is where the sound begins:
  // a tone starting there rises at once, without the ringing before its
  // moment. Silence is exactly 0 once the ringing of the last step has
  // passed.
  void Render(SampleTime from, std::span<std::int16_t> out);

  // The tones not yet completely rendered.
  std::size_t PendingTones() const { return tones_.size() - head_; }

 private:
  // Moments in units of 1 / (2 x the timer's input rate) of a sample: every
  // half period of every timer pitch, and every tone length, is a whole
  // number of them, so the wave keeps its exact pitch however long it runs.
  using Moment = std::int64_t;
  static constexpr Moment UnitsPerSample = 2 * TimerInputHz;

  struct Tone {
    Moment start = 0;
    Moment end = 0;
    Moment halfPeriod = 0;
    bool cut = false;  // stopped: the next tone starts from silence
  };

  // Samples are rendered in chunks; the steps committed for a chunk reach at
  // most twice a step's reach past it.
  static constexpr SampleTime ChunkSamples = 256;
  static constexpr std::size_t WindowSamples = 320;
  static_assert(ChunkSamples + 2 * StepTable::ReachSamples + 1 <= static_cast<SampleTime>(WindowSamples));

  // Puts every step before `limit` into the window, in order of time.
  void CommitStepsBefore(Moment limit);
  void AddStep(Moment at, int height);
  // Moves the render position on to `to` without writing the samples.
  void SkipTo(SampleTime to);
  void RenderChunk(std::span<std::int16_t> out);
  // Moves the window on past the samples rendered, taking in the changes of
  // the naive level among them.
  void Advance(std::size_t samples);
  // Moves the window down by that many samples, base_ already up to date.
  void ShiftWindow(std::size_t samples);

  const StepTable& table_;

  // The tones still to render are tones_[head_..]; while the wave sounds,
  // the first of them is the one sounding. Rendering only moves head_;
  // AddTone moves the rest down, so no call allocates once the vector has
  // grown to the most tones pending at once.
  std::vector<Tone> tones_;
  std::size_t head_ = 0;
  Moment lastEnd_ = std::numeric_limits<Moment>::min();

  // The wave as far as its steps are committed: steps before committedTo_
  // are in the window; level_ is the naive level after them, 0 exactly
  // while no tone sounds.
  Moment committedTo_ = std::numeric_limits<Moment>::min();
  int level_ = 0;
  Moment nextEdge_ = 0;

  // The window holds, for the samples from the render position on, the
  // residuals of the band-limited steps and the changes of the naive level;
  // base_ is the naive level reached at the render position. From
  // quietFrom_ on, the window holds nothing.
  bool started_ = false;
  SampleTime renderedTo_ = 0;
  SampleTime quietFrom_ = 0;
  int base_ = 0;
  std::array<float, WindowSamples> residual_{};
  std::array<int, WindowSamples> levelChange_{};
};

}  // namespace cantoplex
