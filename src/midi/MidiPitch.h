#pragma once

#include "midi/MidiBytes.h"
#include "sound/Synth.h"

namespace cantoplex {

// Pitch bend as the MIDI file sets it up: 14 bits around a centre, the
// whole range spanning this many semitones either way.
inline constexpr int BendCentre = 8192;
inline constexpr int BendHighest = 16383;
inline constexpr int BendRangeSemitones = 2;

// A pitch as a MIDI key and the bend that moves the key onto it, to a
// fortieth of a cent. A pitch above the highest key and its bend is moved
// down by whole octaves until it can be played; octavesDown says how many.
struct MidiPitch {
  int key = 0;
  int bend = BendCentre;
  int octavesDown = 0;
};
MidiPitch MidiPitchOf(double pitchHz);

}  // namespace cantoplex
