#pragma once

#include <cstdint>
#include <string>
#include <vector>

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
// their tracks, each track in time order, and where each track ends.
struct MidiFileContents {
  std::vector<MidiKeyEvent> keys;
  std::vector<std::int64_t> trackEndUs;  // [track - 1]
  int TrackCount() const { return static_cast<int>(trackEndUs.size()); }
};

// Why a MIDI file could not be read, in words that follow its name.
struct MidiReadError {
  std::string reason;
};

// The largest MIDI file read: far above any real tune, and small enough
// that its events fit in memory several times over.
inline constexpr std::size_t LargestMidiFileBytes = 16u << 20;

// Reads a Standard MIDI File with the MIDI file library. The library stops
// the process on some damaged files, so it reads them in a child process of
// its own, and the damage is reported like any other. Throws MidiReadError.
MidiFileContents ReadMidiFile(const std::string& path);

}  // namespace cantoplex
