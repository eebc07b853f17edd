#include "app/Render.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <unistd.h>

#include "console/Console.h"
#include "console/Errors.h"
#include "console/FileSystem.h"
#include "hosts/script/ScriptHost.h"
#include "music/MusicFileReader.h"
#include "music/ToneFrequency.h"
#include "player/PlayerTone.h"

namespace cantoplex {
namespace {

constexpr int RenderChannel = 1;

// Where the music file lies: its folder, in which names are matched, and its
// name within it.
struct MusicFilePlace {
  std::string folder;
  std::string name;
};

MusicFilePlace PlaceOf(const std::string& musicFile) {
  const std::filesystem::path path(musicFile);
  std::filesystem::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  return {folder.string(), path.filename().string()};
}

// Runs a pass over the file on a silent virtual clock: each note given to
// onNote. The error number that stopped it, or none.
std::optional<ErrorNumber> RunPass(const MusicFilePlace& place, ScriptHost& host,
                                   const std::function<void(Console&, const MusicItem&)>& onNote) {
  Console console(host, SystemFileSystem(), place.folder);
  std::optional<ErrorNumber> failure;
  console.Run([&] {
    console.SetErrorHandler([&](ErrorNumber number) {
      failure = number;
      console.Terminate();
    });
    console.OpenFile(place.name, RenderChannel, FileMode::Input);
    MusicFileReader reader(console, RenderChannel, MusicReaderKind::Player);
    for (MusicItem item = reader.Next(); item.kind != MusicItemKind::End; item = reader.Next()) {
      if (item.kind == MusicItemKind::Note) onNote(console, item);
    }
    console.CloseFile(RenderChannel);
    console.Tone(RestFrequencyHz, SilenceAfterPlayingTicks);
  });
  return failure;
}

class ProgressBar {
 public:
  explicit ProgressBar(long total) : total_(total), shown_(isatty(STDERR_FILENO) != 0 && total > 0) {}
  void Update(long done) {
    if (!shown_) return;
    const int percent = static_cast<int>(done * 100 / total_);
    if (percent == lastPercent_) return;
    lastPercent_ = percent;
    const int filled = percent / 2;
    std::fprintf(stderr, "\r[%-50s] %3d%%", std::string(static_cast<std::size_t>(filled), '#').c_str(), percent);
  }
  ~ProgressBar() {
    if (shown_) std::fprintf(stderr, "\n");
  }

 private:
  long total_;
  bool shown_;
  int lastPercent_ = -1;
};

int Report(const std::string& musicFile, ErrorNumber number) {
  std::cerr << "cantoplex: " << musicFile << ": " << ErrorMessage(number) << "\n";
  return 1;
}

}  // namespace

int RenderMusicFile(const std::string& musicFile, const std::string& wavFile) {
  const MusicFilePlace place = PlaceOf(musicFile);
  long notes = 0;
  {
    ScriptOptions silent;
    silent.stopRunaways = false;
    ScriptHost counting({}, silent);
    if (const auto failure = RunPass(place, counting, [&](Console&, const MusicItem&) { ++notes; })) {
      return Report(musicFile, *failure);
    }
  }
  ScriptOptions options;
  options.wavPath = wavFile;
  options.stopRunaways = false;
  options.soundQueuedTones = true;
  ScriptHost host({}, options);
  ProgressBar progress(notes);
  long done = 0;
  const auto failure = RunPass(place, host, [&](Console& console, const MusicItem& note) {
    const PlayerTone tone = ToneOfNote(note.field, note.durationField);
    console.Tone(tone.frequencyHz, tone.lengthTicks);
    progress.Update(++done);
  });
  if (failure) {
    std::filesystem::remove(wavFile);
    std::cerr << "cantoplex: " << musicFile << ": note " << done + 1 << " cannot be sounded: "
              << ErrorMessage(*failure) << "\n";
    return 1;
  }
  for (const std::string& error : host.OutputErrors()) {
    std::cerr << "cantoplex: " << error << "\n";
    return 1;
  }
  return 0;
}

}  // namespace cantoplex
