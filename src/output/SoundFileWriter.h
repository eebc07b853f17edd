#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "console/FileSystem.h"
#include "output/SoundFileFormat.h"

namespace cantoplex {

// Streams mono 16-bit samples at the console's sample rate into a sound
// file as they are made, so a long run needs no more memory than one block
// of samples. The file is written whole or not at all (console/WholeFile):
// it takes the place of an old one of the same name only when Commit
// completes it; a writer destroyed before that leaves the old file as it
// was and no new one.
class SoundFileWriter {
 public:
  explicit SoundFileWriter(FileSystem& fileSystem = SystemFileSystem());
  ~SoundFileWriter();
  SoundFileWriter(const SoundFileWriter&) = delete;
  SoundFileWriter& operator=(const SoundFileWriter&) = delete;

  // Each returns false on failure, with a one-line reason in Error(); after
  // a failure the new file is gone and every later call fails. Open takes
  // the format from the path's extension.
  bool Open(const std::string& path);
  bool Write(std::span<const std::int16_t> samples);
  bool Commit();

  const std::string& Error() const { return error_; }

 private:
  struct Encoder;
  bool Fail(const std::string& libraryMessage);

  FileSystem& fileSystem_;
  std::unique_ptr<Encoder> encoder_;
  std::string path_;
  std::string error_;
};

}  // namespace cantoplex
