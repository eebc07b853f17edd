#include "convert/Import.h"

#include <algorithm>
#include <filesystem>
#include <iostream>

#include "convert/ImportedLines.h"
#include "convert/Melody.h"
#include "midi/MidiFileReader.h"
#include "output/ReplacementFile.h"
#include "music/MusicFileWriter.h"
#include "music/NoteTable.h"
#include "editor/EditorData.h"

namespace cantoplex {
namespace {

constexpr int PercussionChannel = 10;
constexpr std::string_view LineEnd = "\r\n";

struct ImportFailure {
  std::string message;
};

// The key events that count, and whether percussion was left out.
struct ChosenKeys {
  MidiFileContents contents;
  bool percussionLeftOut = false;
};

ChosenKeys ChooseKeys(MidiFileContents contents, std::optional<int> track) {
  if (track && (*track < 1 || *track > contents.TrackCount())) {
    throw ImportFailure{"has no track " + std::to_string(*track) + " (its tracks are 1 to " +
                        std::to_string(contents.TrackCount()) + ")"};
  }
  ChosenKeys chosen;
  std::erase_if(contents.keys, [&](const MidiKeyEvent& event) {
    if (track && event.track != *track) return true;
    if (event.channel != PercussionChannel) return false;
    chosen.percussionLeftOut = true;
    return true;
  });
  chosen.contents = std::move(contents);
  return chosen;
}

std::int64_t EndOf(const MidiFileContents& contents, std::optional<int> track) {
  if (track) return contents.trackEndUs[static_cast<std::size_t>(*track - 1)];
  return *std::max_element(contents.trackEndUs.begin(), contents.trackEndUs.end());
}

std::string MusicFileText(const std::string& musicFile, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : MusicHeaderLines(std::filesystem::path(musicFile).filename().string())) {
    text += line;
    text += LineEnd;
  }
  for (const std::string& line : lines) {
    text += line;
    text += LineEnd;
  }
  return text;
}

void Warn(const std::string& file, const std::string& what) {
  std::cerr << "cantoplex: " << file << ": " << what << "\n";
}

}  // namespace

int ImportMidiFile(const std::string& midiFile, const std::string& musicFile, std::optional<int> track) {
  ChosenKeys chosen;
  try {
    chosen = ChooseKeys(ReadMidiFile(midiFile), track);
  } catch (const MidiReadError& error) {
    Warn(midiFile, error.reason);
    return 1;
  } catch (const ImportFailure& failure) {
    Warn(midiFile, failure.message);
    return 1;
  }
  const std::vector<HeldNote> melody = HighestLine(HeldNotes(chosen.contents));
  if (melody.empty()) {
    const std::string where = track ? "track " + std::to_string(*track) + " has" : "has";
    Warn(midiFile, where + (chosen.percussionLeftOut ? " no notes outside the percussion channel" : " no notes"));
    return 1;
  }
  NoteTable table;
  BuildNoteTable(table);
  const ImportedLines made = MusicLinesOf(melody, EndOf(chosen.contents, track), table);

  ReplacementFile file;
  if (!file.Create(musicFile) || !file.Write(MusicFileText(musicFile, made.lines)) || !file.Commit()) {
    std::cerr << "cantoplex: " << file.Error() << "\n";
    return 1;
  }
  if (chosen.percussionLeftOut) Warn(midiFile, "the percussion channel (10) was left out");
  if (made.notesMoved > 0) {
    Warn(midiFile, "notes out of the note table's reach, moved by octaves into it: " + std::to_string(made.notesMoved));
  }
  if (made.lines.size() > static_cast<std::size_t>(EditNoteCapacity)) {
    Warn(musicFile, "written whole with " + std::to_string(made.lines.size()) + " notes; Edit File edits at most " +
                        std::to_string(EditNoteCapacity));
  }
  return 0;
}

}  // namespace cantoplex
