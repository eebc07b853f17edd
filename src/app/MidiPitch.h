#pragma once

#include "app/MidiBytes.h"

namespace cantoplex {

// Pitch bend as the MIDI file sets it up: 14 bits around a centre, the
// whole range spanning this many semitones either way.
inline constexpr int BendCentre = 8192;
inline constexpr int BendHighest = 16383;
inline constexpr int BendRangeSemitones = 2;

// The pitch the speaker's timer makes for a frequency, 1 193 180 / d Hz
// with d = 1 193 180 div f; 0 for a tone that sounds as silence (0 Hz, or a
// pitch at or above what the synthesizer lets be heard).
double TimerPitchHz(int frequencyHz);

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
