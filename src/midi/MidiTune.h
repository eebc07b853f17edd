#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace cantoplex {

// A tune as a MIDI file holds it: one voice, times in milliseconds from
// the start.
struct MidiTune {
  struct Note {
    std::int64_t startMs = 0;
    std::int64_t endMs = 0;
    int key = 0;
    int bend = 0;  // 0 to 16383, centre 8192
  };
  struct Text {
    std::int64_t atMs = 0;
    std::string text;
  };
  std::vector<Note> notes;  // in order, none overlapping the next
  std::vector<Text> texts;  // in order
  std::int64_t endMs = 0;   // the end of the tune, rests included
};

}  // namespace cantoplex
