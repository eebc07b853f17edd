#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "console/Clock.h"

namespace cantoplex {

// Turns timed tones into 16-bit mono samples at SampleRateHz: the sound of
// the PC speaker, a square wave at the pitch the timer can make, with its
// edges band-limited so that high notes do not alias into the audible range.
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
  // The peak of the square wave, about -10 dBFS. The band-limited edges
  // swing at most three times this far, which still fits in 16 bits.
  static constexpr int Amplitude = 10362;

  // Sounding pitches at or above this are silence, as are 0 Hz and the
  // program's rest of 32000 Hz.
  static constexpr double HighestPitchHz = 20000.0;

  // A tone that sounds from start to end (exclusive). Tones come in order
  // and never overlap; a tone that overlaps the one before it is cut to
  // start where that one ends, and one queued too late to start in time
  // starts with the first sample not yet rendered.
  void AddTone(SampleTime start, SampleTime end, int frequencyHz);

  // Cuts off the tone sounding at `at` and drops every tone after it.
  void StopAt(SampleTime at);

  // Writes the samples from `from` on into out. Ranges move forward: each
  // call starts at or after the end of the one before it (samples skipped
  // between two calls are lost). Silence is exactly 0, and a sample inside
  // a tone is never 0, so a tone's extent can be read off the output.
  void Render(SampleTime from, std::span<std::int16_t> out);

  // The tones not yet completely rendered.
  std::size_t PendingTones() const { return tones_.size() - head_; }

 private:
  struct Tone {
    SampleTime start = 0;
    SampleTime end = 0;
    std::uint32_t phaseStep = 0;   // cycles per sample, in units of 2^-32
    std::uint32_t startPhase = 0;  // in units of 2^-32 of a cycle
    bool fromSilence = true;       // its first edge is the onset itself
  };

  void RenderTone(const Tone& tone, SampleTime from, std::span<std::int16_t> out) const;
  void DropRendered();

  // The tones still to render are tones_[head_..]. Rendering only moves
  // head_; AddTone moves the rest down, so no call allocates once the
  // vector has grown to the most tones pending at once.
  std::vector<Tone> tones_;
  std::size_t head_ = 0;
  SampleTime renderedTo_ = 0;

  // Where the last audible tone ends, and its phase there: a tone that
  // starts exactly there carries the wave on without a click.
  SampleTime waveEnd_ = -1;
  std::uint32_t waveEndPhase_ = 0;
  SampleTime lastEnd_ = 0;
};

}  // namespace cantoplex
