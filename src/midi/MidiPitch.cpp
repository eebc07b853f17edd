#include "midi/MidiPitch.h"

#include <algorithm>
#include <cmath>

#include "console/Clock.h"
#include "sound/Synth.h"

namespace cantoplex {
namespace {

constexpr int KeyOfA440 = 69;
constexpr double A440Hz = 440.0;
constexpr int SemitonesPerOctave = 12;
constexpr double BendStepsPerSemitone = static_cast<double>(midi::BendCentre) / midi::BendRangeSemitones;

}  // namespace

MidiPitch MidiPitchOf(double pitchHz) {
  MidiPitch pitch;
  double semitones = KeyOfA440 + SemitonesPerOctave * std::log2(pitchHz / A440Hz);
  // The highest key bent up as far as it goes is the highest pitch a file can hold.
  while (semitones > midi::HighestKey + midi::BendRangeSemitones) {
    semitones -= SemitonesPerOctave;
    ++pitch.octavesDown;
  }
  pitch.key = std::min(static_cast<int>(std::lround(semitones)), midi::HighestKey);
  const long bend = midi::BendCentre + std::lround((semitones - pitch.key) * BendStepsPerSemitone);
  pitch.bend = static_cast<int>(std::clamp<long>(bend, 0, midi::BendHighest));
  return pitch;
}

}  // namespace cantoplex
