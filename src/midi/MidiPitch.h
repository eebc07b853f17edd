#pragma once

#include "midi/MidiBytes.h"
#include "sound/Synth.h"

namespace cantoplex {

// A pitch as a MIDI key and the bend that moves the key onto it, to a
// fortieth of a cent. A pitch above the highest key and its bend is moved
// down by whole octaves until it can be played; octavesDown says how many.
struct MidiPitch {
  int key = 0;
  int bend = midi::BendCentre;
  int octavesDown = 0;
};
MidiPitch MidiPitchOf(double pitchHz);

}  // namespace cantoplex
