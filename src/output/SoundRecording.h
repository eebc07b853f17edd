#pragma once

#include <memory>
#include <string>

#include "console/Clock.h"
#include "console/FileSystem.h"
#include "console/ToneSpan.h"

namespace cantoplex {

class Synth;
class SoundFileWriter;

// The sound of a run, for the script host and the render: every sample from
// clock 0 on, rendered as the clock moves and streamed into a sound file of
// the kind its extension names, so a long run needs no more memory than a
// short one. The file appears, or replaces an old one, only when Finish
// completes it.
class SoundRecording {
 public:
  explicit SoundRecording(const std::string& path, FileSystem& fileSystem = SystemFileSystem());
  ~SoundRecording();

  void AddTone(const ToneSpan& tone);
  void StopAt(SampleTime at);
  void RenderUntil(SampleTime moment);
  // Renders up to the end and completes the file; false if it failed.
  bool Finish(SampleTime end);
  // Why the file could not be written, in one line naming it.
  const std::string& Error() const;

 private:
  void RenderTo(SampleTime moment);

  std::unique_ptr<Synth> synth_;
  std::unique_ptr<SoundFileWriter> file_;
  SampleTime rendered_ = 0;
  bool failed_ = false;
};

}  // namespace cantoplex
