/*
 * Builds the table with BuildNoteTable and reads it back through NoteFrequencyText and
 * NoteFrequency, comparing each cell with a frequency written out in whole hertz. Text and number
 * are checked apart, because a cell without a note must give an empty text but the number 0.
 */
#include <gtest/gtest.h>

#include "music/NoteTable.h"

namespace cantoplex {
namespace {

// The frequencies the Recorder must play, in whole hertz, [note][octave];
// 0 marks the cells octave 8 does not have.
constexpr int Expected[NotesPerOctave][OctaveCount] = {
    {16, 33, 65, 131, 262, 523, 1047, 2093, 4186},  // C
    {17, 35, 69, 139, 277, 554, 1109, 2217, 0},     // C#
    {18, 37, 73, 147, 294, 587, 1175, 2349, 0},     // D
    {19, 39, 78, 156, 311, 622, 1245, 2489, 0},     // D#
    {21, 41, 82, 165, 330, 659, 1319, 2637, 0},     // E
    {22, 44, 87, 175, 349, 698, 1397, 2794, 0},     // F
    {23, 46, 93, 185, 370, 740, 1480, 2960, 0},     // F#
    {25, 49, 98, 196, 392, 784, 1568, 3136, 0},     // G
    {26, 52, 104, 208, 415, 831, 1661, 3322, 0},    // G#
    {28, 55, 110, 220, 440, 880, 1760, 3520, 0},    // A
    {29, 58, 117, 233, 466, 932, 1865, 3729, 0},    // A#
    {31, 62, 123, 247, 494, 988, 1976, 3951, 0},    // B
};

TEST(NoteTable, EveryCellHoldsItsFrequencyAsDigitsAndAsNumber) {
  NoteTable table;
  BuildNoteTable(table);
  for (int note = 0; note < NotesPerOctave; ++note) {
    for (int octave = 0; octave < OctaveCount; ++octave) {
      const int hz = Expected[note][octave];
      // std::to_string(0) would give "0", while a cell without a note holds no text at all.
      const std::string expectedText = hz == 0 ? "" : std::to_string(hz);
      EXPECT_EQ(NoteFrequencyText(table, note, octave), expectedText) << note << " " << octave;
      EXPECT_EQ(NoteFrequency(table, note, octave), static_cast<float>(hz)) << note << " " << octave;
    }
  }
}

// Rounded once, these two would come out one lower (24 and 92).
TEST(NoteTable, RoundsToTwoDecimalsBeforeTheWholeHertz) {
  // In equal temperament G in octave 0 is about 24.4997 Hz: two decimals make it 24.50, and that
  // rounds up to 25. F# in octave 2 is about 92.4986 Hz, which goes through 92.50 to 93.
  NoteTable table;
  BuildNoteTable(table);
  EXPECT_EQ(NoteFrequencyText(table, 7, 0), "25");
  EXPECT_EQ(NoteFrequencyText(table, 6, 2), "93");
}

TEST(NoteTable, BuildingAgainGivesTheSameTable) {
  NoteTable once;
  BuildNoteTable(once);
  // Starts from a filled table, so a build that added to the old texts would show.
  NoteTable twice = once;
  BuildNoteTable(twice);
  for (int note = 0; note < NotesPerOctave; ++note) {
    for (int octave = 0; octave < OctaveCount; ++octave) {
      EXPECT_EQ(twice.cells[note][octave].text, once.cells[note][octave].text);
      EXPECT_EQ(twice.cells[note][octave].frequencyHz, once.cells[note][octave].frequencyHz);
    }
  }
}

TEST(NoteTable, CellsOutsideTheTableAreEmpty) {
  NoteTable table;
  BuildNoteTable(table);
  const struct {
    int note;
    int octave;
  } outside[] = {{-1, 4}, {12, 4}, {0, -1}, {0, 9}, {1, 8}, {11, 8}};
  // The first four pairs lie outside the array, so the lookups must check the range before
  // indexing; the last two lie inside it but hold no note.
  for (const auto& cell : outside) {
    EXPECT_EQ(NoteFrequencyText(table, cell.note, cell.octave), "") << cell.note << " " << cell.octave;
    EXPECT_EQ(NoteFrequency(table, cell.note, cell.octave), 0.0f) << cell.note << " " << cell.octave;
  }
}

}  // namespace
}  // namespace cantoplex
