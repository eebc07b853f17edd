/*
 * Reads a music file once from start to end through a console on the given host, optionally
 * sounding its notes, and hands each item to the caller. Errors reach a handler that records their
 * number and ends the console, so the caller gets a number or nothing. ReportPassFailure turns
 * that number into a message.
 */
#include "app/MusicFilePass.h"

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
  // A bare name has no parent path: "TUNE.SND" becomes the folder "." and the name "TUNE.SND".
  if (folder.empty()) folder = ".";
  return {folder.string(), path.filename().string()};
}

std::optional<int> RunMusicFilePass(const MusicFilePlace& place, Host& host, const PassOptions& options,
                                    const std::function<void(const MusicItem&)>& onItem) {
  Console console(host, SystemFileSystem(), place.folder);
  std::optional<int> failure;
  try {
    console.SetErrorHandler([&](int number) {
      failure = number;
      // The caller's hook runs before the console ends, while it can still tell the host to drop
      // its sound.
      if (options.onFailure) options.onFailure();
      console.Terminate();
    });
    console.OpenFile(place.name, PassChannel, FileMode::Input);
    MusicFileReader reader(console, PassChannel, MusicReaderKind::Player);
    for (MusicItem item = reader.Next(); item.kind != MusicItemKind::End; item = reader.Next()) {
      if (item.kind == MusicItemKind::Note && options.soundNotes) {
        const PlayerTone tone = ToneOfNote(item.text, item.duration);
        console.Tone(tone.frequencyHz, tone.lengthTicks);
      }
      // Called after the tone, so a note that fails to sound is not counted.
      onItem(item);
    }
    console.CloseFile(PassChannel);
    if (options.closingSilence) console.Tone(RestFrequencyHz, SilenceAfterPlayingTicks);
    console.Terminate();
  } catch (const ProgramEnd&) {
  }
  return failure;
}

int ReportPassFailure(const std::string& musicFile, long notesSounded, int errorNumber) {
  std::cerr << "cantoplex: " << musicFile << ": ";
  // Tone's only error; every other one is the file's own (missing, unreadable).
  if (errorNumber == static_cast<int>(ErrorNumber::IllegalFunctionCall)) {
    // After 3 sounded notes, the failing one is note 4.
    std::cerr << "note " << notesSounded + 1 << " cannot be sounded: ";
  }
  std::cerr << ErrorMessage(errorNumber) << "\n";
  return 1;
}

}  // namespace cantoplex
