#include "output/SoundFileWriter.h"

#include <sndfile.h>

#include <cstdio>
#include <optional>

#include "console/Clock.h"
#include "console/WholeFile.h"

namespace cantoplex {
namespace {

int LibraryFormat(SoundFileFormat format) {
  switch (format) {
    case SoundFileFormat::Wav: return SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    case SoundFileFormat::Flac: return SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    case SoundFileFormat::Ogg: return SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    case SoundFileFormat::Opus: return SF_FORMAT_OGG | SF_FORMAT_OPUS;
    case SoundFileFormat::Mp3: return SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
  }
  return 0;
}

// The library writes through these calls into the whole file, going back
// now and then to fill in a header. An error of the file cannot pass
// through the library's C frames: it is kept, and the call reports that
// nothing was written.
struct VirtualFile {
  WholeFile* file = nullptr;
  sf_count_t position = 0;
  std::optional<ConsoleError> error;
};

VirtualFile& Of(void* data) { return *static_cast<VirtualFile*>(data); }

sf_count_t Length(void* data) { return static_cast<sf_count_t>(Of(data).file->Size()); }

sf_count_t Seek(sf_count_t offset, int whence, void* data) {
  VirtualFile& file = Of(data);
  const sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? file.position : Length(data);
  if (base + offset < 0) return -1;
  file.position = base + offset;
  return file.position;
}

// Nothing written is read back: a writer has no use for it.
sf_count_t Read(void*, sf_count_t, void*) { return 0; }

sf_count_t WriteBytes(const void* bytes, sf_count_t count, void* data) {
  VirtualFile& file = Of(data);
  if (file.error) return 0;
  try {
    file.file->WriteAt(static_cast<std::uint64_t>(file.position),
                       std::string_view(static_cast<const char*>(bytes), static_cast<std::size_t>(count)));
  } catch (const ConsoleError& error) {
    file.error = error;
    return 0;
  }
  file.position += count;
  return count;
}

sf_count_t Tell(void* data) { return Of(data).position; }

SF_VIRTUAL_IO WholeFileCalls() { return {Length, Seek, Read, WriteBytes, Tell}; }

}  // namespace

// The library's file is declared after the file it writes into, so that it
// is closed first.
struct SoundFileWriter::Encoder {
  std::unique_ptr<WholeFile> file;
  VirtualFile io;
  SNDFILE* sound = nullptr;
  ~Encoder() {
    if (sound != nullptr) sf_close(sound);
  }
};

SoundFileWriter::SoundFileWriter(FileSystem& fileSystem) : fileSystem_(fileSystem) {}
SoundFileWriter::~SoundFileWriter() = default;

bool SoundFileWriter::Open(const std::string& path) {
  encoder_.reset();
  path_ = path;
  error_.clear();
  const std::optional<SoundFileFormat> format = SoundFileFormatOf(path);
  if (!format) {
    error_ = path + ": the extension is none of " + SoundFileExtensions();
    return false;
  }
  encoder_ = std::make_unique<Encoder>();
  try {
    encoder_->file = std::make_unique<WholeFile>(fileSystem_, path);
  } catch (const ConsoleError& error) {
    encoder_.reset();
    error_ = FileErrorLine(path, error);
    return false;
  }
  encoder_->io.file = encoder_->file.get();
  SF_INFO info{};
  info.samplerate = SampleRateHz;
  info.channels = 1;
  info.format = LibraryFormat(*format);
  SF_VIRTUAL_IO calls = WholeFileCalls();
  encoder_->sound = sf_open_virtual(&calls, SFM_WRITE, &info, &encoder_->io);
  if (encoder_->sound == nullptr) return Fail(sf_strerror(nullptr));
  return true;
}

bool SoundFileWriter::Write(std::span<const std::int16_t> samples) {
  if (!encoder_) return Fail("no sound file is open");
  if (samples.empty()) return true;
  const auto count = static_cast<sf_count_t>(samples.size());
  if (sf_write_short(encoder_->sound, samples.data(), count) != count) return Fail(sf_strerror(encoder_->sound));
  return true;
}

bool SoundFileWriter::Commit() {
  if (!encoder_) return Fail("no sound file is open");
  SNDFILE* sound = encoder_->sound;
  encoder_->sound = nullptr;
  if (const int closed = sf_close(sound); closed != 0 || encoder_->io.error) return Fail(sf_error_number(closed));
  try {
    encoder_->file->Commit();
  } catch (const ConsoleError& error) {
    encoder_.reset();
    error_ = FileErrorLine(path_, error);
    return false;
  }
  encoder_.reset();
  return true;
}

// The file's own error, where one stopped the library, says more than the
// library's message.
bool SoundFileWriter::Fail(const std::string& libraryMessage) {
  if (error_.empty()) {
    const std::optional<ConsoleError> fileError = encoder_ ? encoder_->io.error : std::nullopt;
    error_ = fileError ? FileErrorLine(path_, *fileError) : path_ + ": " + libraryMessage;
  }
  encoder_.reset();
  return false;
}

}  // namespace cantoplex
