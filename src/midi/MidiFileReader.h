#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "midi/ReadFaults.h"

namespace cantoplex {

// A key pressed or released, as a MIDI file holds it; tracks and channels
// are numbered from 1 in file order, moments in microseconds from the start.
struct MidiKeyEvent {
  int track = 1;
  int channel = 1;
  int key = 0;
  bool pressed = false;  // a note-on of velocity 0 is a release
  std::int64_t atUs = 0;
};

// What the program takes from a MIDI file: its key events in the order of
// their tracks, each track in time order, and where each track ends. The
// tracks of a file of independent sequences (format 2) are its sequences,
// each timed from its own start.
struct MidiFileContents {
  std::vector<MidiKeyEvent> keys;
  std::vector<std::int64_t> trackEndUs;  // [track - 1]
  bool independentSequences = false;
  ReadFaults faults;  // what was read past
  int TrackCount() const { return static_cast<int>(trackEndUs.size()); }
};

// Why a MIDI file could not be read, in words that follow its name.
struct MidiReadError {
  std::string reason;
};

// The largest MIDI file read: far above any real tune, and small enough
// that its events fit in memory several times over.
inline constexpr std::size_t LargestMidiFileBytes = 16u << 20;

// Reads a Standard MIDI File with the MIDI file library, the way players
// read it: chunks of unknown kinds, system messages that belong in no file
// and running status over meta events are read past (TrackRepair) and
// noted in the faults; a file is refused only where its events cannot be
// read at all. The library stops the process on some damaged files, so it
// reads them in a child process of its own, and the damage is reported
// like any other. Throws MidiReadError.
MidiFileContents ReadMidiFile(const std::string& path);

}  // namespace cantoplex
