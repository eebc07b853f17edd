#include "convert/ImportedLines.h"

#include "convert/SoundedLength.h"
#include "console/NumberFormat.h"
#include "console/ToneRules.h"
#include "music/MusicFileWriter.h"
#include "music/ToneFrequency.h"

namespace cantoplex {
namespace {

// MIDI key 60 is middle C, the C of the table's octave 4.
constexpr int KeyOfOctaveZeroC = 12;

struct TableCell {
  int note = 0;
  int octave = 0;
};

TableCell CellOfKey(int key) { return {key % NotesPerOctave, key / NotesPerOctave - 1}; }

bool Reachable(const NoteTable& table, int key) {
  if (key < KeyOfOctaveZeroC) return false;
  const TableCell cell = CellOfKey(key);
  return !NoteFrequencyText(table, cell.note, cell.octave).empty() &&
         NoteFrequency(table, cell.note, cell.octave) >= tone_rules::LowestPitchHz;
}

class LineMaker {
 public:
  explicit LineMaker(const NoteTable& table) : table_(table) {
    while (!Reachable(table_, lowestKey_)) ++lowestKey_;
  }

  void Rest(double untilSeconds) { EndAt(std::to_string(RestFrequencyHz), untilSeconds, 0); }

  void Note(int key, double endSeconds) {
    const bool moved = !Reachable(table_, key);
    while (!Reachable(table_, key)) key += key < lowestKey_ ? NotesPerOctave : -NotesPerOctave;
    if (moved) ++made_.notesMoved;
    const TableCell cell = CellOfKey(key);
    // A note needs at least one hundredth: a length of 0 would stop the tone before it.
    EndAt(NoteFrequencyText(table_, cell.note, cell.octave), endSeconds, 1);
  }

  ImportedLines Take() { return std::move(made_); }

 private:
  // The lines of one note or rest, so that it ends as near its moment as
  // whole hundredths can put it after what the lines before have sounded:
  // each line makes up the rounding of those before, so the errors never
  // add up, however long the tune.
  void EndAt(const std::string& frequencyText, double endSeconds, int fewest) {
    const int longest = LongestToneHundredths();
    const double longestSeconds = SoundedSeconds(longest);
    for (; endSeconds - SoundedSoFar() > longestSeconds; fewest = 0) Line(frequencyText, longest);
    const int hundredths = NearestHundredths(endSeconds - SoundedSoFar(), fewest);
    if (hundredths > 0) Line(frequencyText, hundredths);
  }

  double SoundedSoFar() const { return SecondsOfPeriods(soundedPeriods_); }

  // The duration text as Create File writes it, the console's number with its leading blank.
  void Line(const std::string& frequencyText, int hundredths) {
    made_.lines.push_back(FormatNoteLine(frequencyText, FormatSingle(static_cast<float>(hundredths))));
    soundedPeriods_ += SoundedPeriods(hundredths);
  }

  const NoteTable& table_;
  int lowestKey_ = KeyOfOctaveZeroC;
  ImportedLines made_;
  std::int64_t soundedPeriods_ = 0;
};

double Seconds(std::int64_t us) { return static_cast<double>(us) / 1e6; }

}  // namespace

ImportedLines MusicLinesOf(const std::vector<HeldNote>& melody, std::int64_t endUs, const NoteTable& table) {
  LineMaker maker(table);
  for (const HeldNote& note : melody) {
    maker.Rest(Seconds(note.startUs));
    maker.Note(note.key, Seconds(note.endUs));
  }
  maker.Rest(Seconds(endUs));
  return maker.Take();
}

}  // namespace cantoplex
