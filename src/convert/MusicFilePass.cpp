/*
 * Plays or merely reads one music file through a console set up on the caller's host, handing its
 * comments and notes to a callback. The work happens inside console.Run, and an error leaves it
 * through a local variable, so the caller gets it back as a value. A caller that receives one
 * passes it to ReportPassFailure with its own count of notes.
 */
#include "convert/MusicFilePass.h"

#include <filesystem>
#include <iostream>

#include "console/Errors.h"
#include "console/FileSystem.h"
#include "music/ToneFrequency.h"
#include "player/PlayerTone.h"

namespace cantoplex {
namespace {

constexpr int PassChannel = 1;

}  // namespace

MusicFilePlace PlaceOf(const std::string& musicFile) {
  const std::filesystem::path path(musicFile);
  std::filesystem::path folder = path.parent_path();
  // A bare name such as tune.mus has no parent path, so "." stands for its folder.
  if (folder.empty()) folder = ".";
  return {folder.string(), path.filename().string()};
}

std::optional<ErrorNumber> RunMusicFilePass(const MusicFilePlace& place, Host& host, const PassOptions& options,
                                            FileSystem& fileSystem,
                                            const std::function<void(const MusicItem&)>& onItem) {
  Console console(host, fileSystem, place.folder);
  std::optional<ErrorNumber> failure;
  console.Run([&] {
    console.SetErrorHandler([&](ErrorNumber number) {
      // Stored before the run is terminated, because the return below reads it after Run is over.
      failure = number;
      if (options.onFailure) options.onFailure();
      console.Terminate();
    });
    console.OpenFile(place.name, PassChannel, FileMode::Input);
    MusicFileReader reader(console, PassChannel, MusicReaderKind::Player);
    for (MusicItem item = reader.Next(); item.kind != MusicItemKind::End; item = reader.Next()) {
      if (item.kind == MusicItemKind::Note && options.soundNotes) {
        const PlayerTone tone = ToneOfNote(item.field, item.durationField);
        console.Tone(tone.frequencyHz, tone.lengthTicks);
      }
      // A refused tone ends the pass before this call, so after four counted notes the report
      // names note 5.
      onItem(item);
    }
    console.CloseFile(PassChannel);
    if (options.closingSilence) console.Tone(RestFrequencyHz, SilenceAfterPlayingTicks);
  });
  return failure;
}

int ReportPassFailure(const std::string& musicFile, long notesSounded, ErrorNumber error) {
  std::cerr << "cantoplex: " << musicFile << ": ";
  // Tone's only error; every other one is the file's own (missing, unreadable).
  if (error == ErrorNumber::IllegalFunctionCall) std::cerr << "note " << notesSounded + 1 << " cannot be sounded: ";
  std::cerr << ErrorMessage(error) << "\n";
  return 1;
}

}  // namespace cantoplex
