// The synthesizer as the page's audio worklet uses it (web/worklet.js): a
// wasm module of its own, apart from the program's, so that the samples are
// made on the audio thread from the tones the program queued, with nothing
// on the page's thread to fall behind. Moments are in the worklet's frames.

#include <cstdint>
#include <span>

#include "sound/Synth.h"
#include "console/ToneSpan.h"

namespace {

// One render quantum of Web Audio.
constexpr int BlockFrames = 128;

struct WorkletSynth {
  cantoplex::Synth synth;
  std::int16_t block[BlockFrames] = {};
};

cantoplex::SampleTime Whole(double moment) { return static_cast<cantoplex::SampleTime>(moment); }

}  // namespace

extern "C" {

WorkletSynth* cantoplex_synth_create() { return new WorkletSynth; }

int cantoplex_synth_block_frames() { return BlockFrames; }

// How far a tone's onset rings before its moment: a tone placed this far
// after the next frame to be rendered starts with its whole onset.
int cantoplex_synth_lookahead_frames() { return static_cast<int>(cantoplex::Synth::LookaheadSamples); }

std::int16_t* cantoplex_synth_block(WorkletSynth* synth) { return synth->block; }

// The synthesizer places a tone by its exact moments alone.
void cantoplex_synth_add_tone(WorkletSynth* synth, double exactStart, double exactEnd, int frequencyHz) {
  synth->synth.AddTone({.exactStart = exactStart, .exactEnd = exactEnd, .frequencyHz = frequencyHz});
}

void cantoplex_synth_stop_at(WorkletSynth* synth, double at) { synth->synth.StopAt(Whole(at)); }

// Renders the block of frames from `from` on into the block buffer.
void cantoplex_synth_render(WorkletSynth* synth, double from) {
  synth->synth.Render(Whole(from), std::span<std::int16_t>(synth->block, BlockFrames));
}

}  // extern "C"
