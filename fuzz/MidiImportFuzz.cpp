// Arbitrary bytes as a MIDI file, through everything import does before it
// writes: the file's chunks, the repair of its tracks, the MIDI library in
// its child process, the pairing of presses and releases, the melody and
// its lines. Whatever the bytes, the program itself never stops: the file
// is refused with a reason of one line, or read into keys of 7 bits on its
// own tracks, what was read past said in one line, notes of some length, a
// melody of one note at a time, and the lines Create File writes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <unistd.h>

#include "convert/ImportedLines.h"
#include "convert/Melody.h"
#include "midi/MidiFileReader.h"
#include "music/NoteTable.h"
#include "support/Require.h"

namespace cantoplex::fuzz {
namespace {

// Lines beyond this would only make the run slow: a damaged tempo can make
// a tune of days, which the program writes out in full.
constexpr std::int64_t LongestCheckedTuneUs = 3600LL * 1000 * 1000;

const std::string& InputPath() {
  static const std::string path = "/tmp/cantoplex-fuzz-midi-" + std::to_string(::getpid()) + ".mid";
  return path;
}

void CheckImport(const std::string& bytes) {
  std::ofstream(InputPath(), std::ios::binary | std::ios::trunc) << bytes;
  MidiFileContents contents;
  try {
    contents = ReadMidiFile(InputPath());
  } catch (const MidiReadError& error) {
    Require(!error.reason.empty() && error.reason.find('\n') == std::string::npos, "a refusal is one line");
    return;
  }
  Require(ReadFaultsText(contents.faults).find('\n') == std::string::npos, "what was read past is one line");
  for (const MidiKeyEvent& key : contents.keys) {
    Require(key.track >= 1 && key.track <= contents.TrackCount(), "every key is on a track of the file");
    Require(key.key >= 0 && key.key <= 127, "every key is a MIDI key");
    Require(key.channel >= 1 && key.channel <= 16, "every channel is one of 16");
  }
  const std::vector<HeldNote> notes = HeldNotes(contents);
  for (const HeldNote& note : notes) Require(note.endUs > note.startUs, "every note has a length");
  const std::vector<HeldNote> melody = HighestLine(notes);
  for (std::size_t i = 0; i < melody.size(); ++i) {
    Require(melody[i].endUs > melody[i].startUs, "every melody note has a length");
    Require(i == 0 || melody[i - 1].endUs <= melody[i].startUs, "melody notes follow one another");
  }
  std::int64_t endUs = 0;
  for (const std::int64_t trackEndUs : contents.trackEndUs) endUs = std::max(endUs, trackEndUs);
  if (melody.empty() || endUs > LongestCheckedTuneUs) return;
  // On the heap: clang 14 crashes on a note table made on the stack here.
  static const std::unique_ptr<NoteTable> table = [] {
    auto built = std::make_unique<NoteTable>();
    BuildNoteTable(*built);
    return built;
  }();
  static const std::regex CreateFileLine("[1-9][0-9]*,  [1-9][0-9]*");
  for (const std::string& line : MusicLinesOf(melody, endUs, *table).lines) {
    Require(std::regex_match(line, CreateFileLine), "every line is as Create File writes it");
  }
}

}  // namespace
}  // namespace cantoplex::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  cantoplex::fuzz::CheckImport(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
