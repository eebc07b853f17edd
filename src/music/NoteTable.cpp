#include "music/NoteTable.h"

#include <cmath>
#include <cstdint>

namespace cantoplex {

namespace {

constexpr int ANoteOfOctave4 = 57;  // 12 * 4 + 9
constexpr double A4Hz = 440.0;

bool IsCell(int note, int octave) {
  if (note < 0 || note >= NotesPerOctave || octave < 0 || octave >= OctaveCount) return false;
  return octave < OctaveCount - 1 || note == 0;
}

// Rounding twice is what makes G0 (24.4997 Hz) 25 and F#2 (92.4986 Hz) 93:
// both become x.50 at two decimals, which then goes up. Working in whole
// hundredths keeps the second step exact.
std::int64_t WholeHertz(int note, int octave) {
  const int semitonesFromA4 = NotesPerOctave * octave + note - ANoteOfOctave4;
  const double hz = A4Hz * std::pow(2.0, semitonesFromA4 / 12.0);
  const auto hundredths = static_cast<std::int64_t>(std::llround(hz * 100.0));
  return (hundredths + 50) / 100;
}

const NoteTable::Cell& CellAt(const NoteTable& table, int note, int octave) {
  static const NoteTable::Cell empty{};
  if (!IsCell(note, octave)) return empty;
  return table.cells[note][octave];
}

}  // namespace

void BuildNoteTable(NoteTable& table) {
  for (int note = 0; note < NotesPerOctave; ++note) {
    for (int octave = 0; octave < OctaveCount; ++octave) {
      NoteTable::Cell& cell = table.cells[note][octave];
      if (!IsCell(note, octave)) {
        cell = {};
        continue;
      }
      const std::int64_t hz = WholeHertz(note, octave);
      cell.text = std::to_string(hz);
      cell.frequencyHz = static_cast<float>(hz);
    }
  }
}

const std::string& NoteFrequencyText(const NoteTable& table, int note, int octave) {
  return CellAt(table, note, octave).text;
}

float NoteFrequency(const NoteTable& table, int note, int octave) { return CellAt(table, note, octave).frequencyHz; }

}  // namespace cantoplex
