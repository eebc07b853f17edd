/*
 * Renders a music file by the output's extension: MIDI goes to RenderMidi, everything else through
 * RenderSound. That makes two passes over the music file, each on a script host with no script
 * lines: a silent one to count the notes, then one that sounds them into the file while a progress
 * bar follows.
 */
#include "app/Render.h"

#include <cstdio>
#include <iostream>
#include <unistd.h>

#include "app/MidiRender.h"
#include "app/MusicFilePass.h"
#include "hosts/FileExtension.h"
#include "hosts/SoundFileFormat.h"
#include "hosts/script/ScriptHost.h"

namespace cantoplex {
namespace {

constexpr std::string_view MidiExtension = ".mid";

class ProgressBar {
 public:
  // The bar needs a terminal and at least one note; the second condition also keeps Update from
  // dividing by zero.
  explicit ProgressBar(long total) : total_(total), shown_(isatty(STDERR_FILENO) != 0 && total > 0) {}
  void Update(long done) {
    if (!shown_) return;
    const int percent = static_cast<int>(done * 100 / total_);
    // Redraws only when the whole percentage changes, however many notes there are.
    if (percent == lastPercent_) return;
    lastPercent_ = percent;
    // Fifty places stand for 100 percent: 1 note of 3 gives 33 percent and 16 marks.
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

// A first pass only counts the notes, for the progress bar, and finds a
// file that cannot be read before any sound file is begun.
int RenderSound(const std::string& musicFile, const std::string& soundFile, const RenderOptions& options) {
  const MusicFilePlace place = PlaceOf(musicFile);
  long notes = 0;
  {
    ScriptOptions silent;
    silent.stopRunaways = false;
    ScriptHost counting({}, silent);
    PassOptions reading;
    reading.soundNotes = false;
    reading.closingSilence = false;
    if (const auto failure = RunMusicFilePass(place, counting, reading, [&](const MusicItem& item) {
          if (item.kind == MusicItemKind::Note) ++notes;
        })) {
      // Nothing is sounded in this pass, so the count of sounded notes is 0.
      return ReportPassFailure(musicFile, 0, *failure);
    }
  }
  ScriptOptions sounding;
  sounding.wavPath = soundFile;
  sounding.stopRunaways = false;
  sounding.soundQueuedTones = true;
  ScriptHost host({}, sounding);
  ProgressBar progress(notes);
  long done = 0;
  PassOptions playing;
  playing.closingSilence = !options.trim;
  // A pass that fails part of the way must not leave its sound behind as a finished file.
  playing.onFailure = [&] { host.DiscardSound(); };
  const auto failure = RunMusicFilePass(place, host, playing, [&](const MusicItem& item) {
    if (item.kind == MusicItemKind::Note) progress.Update(++done);
  });
  if (failure) return ReportPassFailure(musicFile, done, *failure);
  for (const std::string& error : host.OutputErrors()) {
    std::cerr << "cantoplex: " << error << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int RenderMusicFile(const std::string& musicFile, const std::string& outputFile, const RenderOptions& options) {
  if (LowerCaseExtension(outputFile) == MidiExtension) return RenderMidi(musicFile, outputFile);
  return RenderSound(musicFile, outputFile, options);
}

// Accepts the names that RenderMusicFile can send somewhere; the two must change together, since
// the command line relies on this answer.
bool RenderableName(std::string_view outputFile) {
  return SoundFileFormatOf(outputFile).has_value() || LowerCaseExtension(outputFile) == MidiExtension;
}

std::string RenderExtensions() { return SoundFileExtensions() + ", " + std::string(MidiExtension); }

}  // namespace cantoplex
