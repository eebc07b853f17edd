#pragma once

#include <array>
#include <string>

namespace cantoplex {

inline constexpr int NotesPerOctave = 12;  // C, C#, D, ... B, numbered 0 to 11
inline constexpr int OctaveCount = 9;      // octaves 0 to 8; octave 8 holds only C

// The frequency of every note the Recorder can play, in whole hertz, as the
// text it writes into a music file and as the number it sounds.
struct NoteTable {
  struct Cell {
    std::string text;  // digits only: no sign, no blank, no leading zero
    float frequencyHz = 0.0f;
  };
  // Indexed [note][octave]. Octave 8 of C# to B stays empty.
  std::array<std::array<Cell, OctaveCount>, NotesPerOctave> cells{};
};

// Fills the 97 cells with equal temperament around A4 = 440 Hz: each
// frequency taken to two decimals, then to the nearest whole hertz, .50 up.
void BuildNoteTable(NoteTable& table);

// A note outside 0 to 11 or an octave outside 0 to 8 gives the empty cell
// ("" and 0); the program never asks for one.
const std::string& NoteFrequencyText(const NoteTable& table, int note, int octave);
float NoteFrequency(const NoteTable& table, int note, int octave);

}  // namespace cantoplex
