#include "convert/Import.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>

#include "convert/ImportedLines.h"
#include "convert/Melody.h"
#include "midi/MidiFileReader.h"
#include "console/DosNames.h"
#include "console/FileMode.h"
#include "console/WholeFile.h"
#include "convert/MusicFilePass.h"
#include "music/FileNamePrompt.h"
#include "music/MusicFileWriter.h"
#include "music/NoteTable.h"
#include "editor/EditorData.h"

namespace cantoplex {
namespace {

constexpr int PercussionChannel = 10;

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

// A file of independent sequences holds several tunes, one to a track.
std::string FirstSequenceText(int sequences) {
  return "holds " + std::to_string(sequences) +
         " independent sequences (format 2): the first was imported; --track N chooses another";
}

void Warn(const std::string& file, const std::string& what) {
  std::cerr << "cantoplex: " << file << ": " << what << "\n";
}

// The name the file is known by: the one Play File opens when the given
// name is typed, cut to eight characters before its extension and in
// capitals, with ".SND" ("test-c-major-scale.snd" gives "TEST-C-M.SND").
std::string MusicFileNameOf(const std::string& given) {
  return *CompleteFileName(std::string_view(given).substr(0, given.find('.')));
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
  });
}

// Where the file goes and where the file it replaces is kept, found as the
// program finds the name typed: an existing file whatever the case of its
// letters, else a new one, which keeps the given name when typing finds it.
struct Target {
  HostName file;
  HostName backup;
};

Target TargetOf(FileSystem& fileSystem, const MusicFilePlace& place, const std::string& name) {
  Target target{ResolveDosName(fileSystem, place.folder, name),
                ResolveDosName(fileSystem, place.folder, BackupDosName(name))};
  if (!target.file.exists && SameIgnoringCase(place.name, name)) {
    target.file.path = (std::filesystem::path(place.folder) / place.name).string();
  }
  return target;
}

// Writes the file whole or not at all, keeping the one it replaces as
// NAME.BAK as Create File does; a read-only file is refused. Empty, or the
// line that says why it failed.
std::string WriteMusicFile(FileSystem& fileSystem, const std::string& musicFile, const std::string& name,
                           const std::vector<std::string>& lines, std::string& writtenPath) {
  const MusicFilePlace place = PlaceOf(musicFile);
  try {
    const Target target = TargetOf(fileSystem, place, name);
    writtenPath = target.file.path;
    WholeFile file(fileSystem, target.file.path, target.backup.path);
    for (const std::string& line : MusicHeaderLines(name)) {
      file.Write(line);
      file.Write(LineEnd);
    }
    for (const std::string& line : lines) {
      file.Write(line);
      file.Write(LineEnd);
    }
    file.Commit();
  } catch (const ConsoleError& error) {
    return FileErrorLine(musicFile, error);
  }
  return {};
}

}  // namespace

int ImportMidiFile(const std::string& midiFile, const std::string& musicFile, std::optional<int> track,
                   FileSystem& fileSystem) {
  ChosenKeys chosen;
  bool firstSequenceChosen = false;
  try {
    MidiFileContents contents = ReadMidiFile(midiFile);
    firstSequenceChosen = contents.independentSequences && !track;
    if (firstSequenceChosen) track = 1;
    chosen = ChooseKeys(std::move(contents), track);
  } catch (const MidiReadError& error) {
    Warn(midiFile, error.reason);
    return 1;
  } catch (const ImportFailure& failure) {
    Warn(midiFile, failure.message);
    return 1;
  }
  const std::vector<HeldNote> melody = HighestLine(HeldNotes(chosen.contents));
  if (melody.empty()) {
    const std::string where = firstSequenceChosen ? "its first sequence (format 2; --track N chooses another) has"
                              : track             ? "track " + std::to_string(*track) + " has"
                                                  : "has";
    Warn(midiFile, where + (chosen.percussionLeftOut ? " no notes outside the percussion channel" : " no notes"));
    return 1;
  }
  NoteTable table;
  BuildNoteTable(table);
  const ImportedLines made = MusicLinesOf(melody, EndOf(chosen.contents, track), table);

  const std::filesystem::path given(musicFile);
  const std::string name = MusicFileNameOf(given.filename().string());
  std::string written;
  if (const std::string error = WriteMusicFile(fileSystem, musicFile, name, made.lines, written); !error.empty()) {
    std::cerr << "cantoplex: " << error << "\n";
    return 1;
  }
  if (const std::filesystem::path writtenName = std::filesystem::path(written).filename();
      writtenName != given.filename()) {
    Warn(musicFile, "written as " + (given.parent_path() / writtenName).string() +
                        ", the name the program finds when it is typed");
  }
  if (chosen.contents.faults.Any()) Warn(midiFile, ReadFaultsText(chosen.contents.faults));
  if (firstSequenceChosen && chosen.contents.TrackCount() > 1) {
    Warn(midiFile, FirstSequenceText(chosen.contents.TrackCount()));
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
