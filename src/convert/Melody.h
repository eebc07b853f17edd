#pragma once

#include <cstdint>
#include <vector>

#include "midi/MidiFileReader.h"

namespace cantoplex {

// A key held from one moment to another, in microseconds.
struct HeldNote {
  std::int64_t startUs = 0;
  std::int64_t endUs = 0;
  int key = 0;
};

// Pairs each press with a release of the same key on the same channel of
// the same track, the press held longest being released first. A key still
// held when its track ends is released there; a note of no length is
// dropped.
std::vector<HeldNote> HeldNotes(const MidiFileContents& contents);

// One note at a time, in order: at every moment the highest key held. A
// lower key still held when a higher one ends sounds on for the rest of its
// length, and a key pressed again while it is the highest begins a new note.
std::vector<HeldNote> HighestLine(const std::vector<HeldNote>& notes);

}  // namespace cantoplex
