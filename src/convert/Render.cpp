#include "convert/Render.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <unistd.h>

#include "convert/MidiRender.h"
#include "convert/MusicFilePass.h"
#include "output/FileExtension.h"
#include "output/SoundFileFormat.h"
#include "convert/OfflineHost.h"

namespace cantoplex {
namespace {

constexpr std::string_view MidiExtension = ".mid";

// On a terminal, how far through the music file the render is. The bytes
// of the fields read so far stand for the share done: the file is read
// once, and a bar needs no more than that.
class ProgressBar {
 public:
  explicit ProgressBar(std::uintmax_t totalBytes)
      : totalBytes_(totalBytes), shown_(isatty(STDERR_FILENO) != 0 && totalBytes > 0) {}
  void Read(const MusicItem& item) {
    // A field's separator (a comma or a line end) is one byte or two.
    doneBytes_ += item.field.size() + item.durationField.size() + 2;
    Show(static_cast<int>(std::min<std::uintmax_t>(doneBytes_ * 100 / std::max<std::uintmax_t>(totalBytes_, 1), 99)));
  }
  ~ProgressBar() {
    if (!shown_) return;
    Show(100);
    std::fprintf(stderr, "\n");
  }

 private:
  void Show(int percent) {
    if (!shown_ || percent == lastPercent_) return;
    lastPercent_ = percent;
    const int filled = percent / 2;
    std::fprintf(stderr, "\r[%-50s] %3d%%", std::string(static_cast<std::size_t>(filled), '#').c_str(), percent);
  }

  std::uintmax_t totalBytes_;
  std::uintmax_t doneBytes_ = 0;
  bool shown_;
  int lastPercent_ = -1;
};

std::uintmax_t SizeOf(const std::string& file) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  return error ? 0 : size;
}

int RenderSound(const std::string& musicFile, const std::string& soundFile, const RenderOptions& options,
                FileSystem& fileSystem) {
  OfflineHost host(soundFile, fileSystem);
  long done = 0;
  PassOptions playing;
  playing.closingSilence = !options.trim;
  // A file that stops on an error leaves no sound file, and an old one whole.
  playing.onFailure = [&] { host.DiscardSound(); };
  std::optional<ErrorNumber> failure;
  {
    ProgressBar progress(SizeOf(musicFile));
    failure = RunMusicFilePass(PlaceOf(musicFile), host, playing, fileSystem, [&](const MusicItem& item) {
      if (item.kind == MusicItemKind::Note) ++done;
      progress.Read(item);
    });
  }
  if (failure) return ReportPassFailure(musicFile, done, *failure);
  if (!host.SoundError().empty()) {
    std::cerr << "cantoplex: " << host.SoundError() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int RenderMusicFile(const std::string& musicFile, const std::string& outputFile, const RenderOptions& options,
                    FileSystem& fileSystem) {
  if (LowerCaseExtension(outputFile) == MidiExtension) return RenderMidi(musicFile, outputFile, fileSystem);
  return RenderSound(musicFile, outputFile, options, fileSystem);
}

bool RenderableName(std::string_view outputFile) {
  return SoundFileFormatOf(outputFile).has_value() || LowerCaseExtension(outputFile) == MidiExtension;
}

std::string RenderExtensions() { return SoundFileExtensions() + ", " + std::string(MidiExtension); }

}  // namespace cantoplex
