#include "output/SoundFileWriter.h"

#include <sndfile.h>

#include "console/Clock.h"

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

}  // namespace

struct SoundFileWriter::Encoder {
  SNDFILE* file = nullptr;
  ~Encoder() {
    if (file != nullptr) sf_close(file);
  }
};

SoundFileWriter::SoundFileWriter() = default;
SoundFileWriter::~SoundFileWriter() = default;

bool SoundFileWriter::Open(const std::string& path) {
  encoder_.reset();
  file_.Abandon();
  path_ = path;
  error_.clear();
  const std::optional<SoundFileFormat> format = SoundFileFormatOf(path);
  if (!format) return Fail("the extension is none of " + SoundFileExtensions());
  if (!file_.Create(path)) {
    error_ = file_.Error();
    return false;
  }
  SF_INFO info{};
  info.samplerate = SampleRateHz;
  info.channels = 1;
  info.format = LibraryFormat(*format);
  encoder_ = std::make_unique<Encoder>();
  encoder_->file = sf_open_fd(file_.Descriptor(), SFM_WRITE, &info, SF_FALSE);
  if (encoder_->file == nullptr) return Fail(sf_strerror(nullptr));
  return true;
}

bool SoundFileWriter::Write(std::span<const std::int16_t> samples) {
  if (!encoder_) return Fail("no sound file is open");
  if (samples.empty()) return true;
  const auto count = static_cast<sf_count_t>(samples.size());
  if (sf_write_short(encoder_->file, samples.data(), count) != count) return Fail(sf_strerror(encoder_->file));
  return true;
}

bool SoundFileWriter::Commit() {
  if (!encoder_) return Fail("no sound file is open");
  SNDFILE* file = encoder_->file;
  encoder_->file = nullptr;
  encoder_.reset();
  if (const int closed = sf_close(file); closed != 0) return Fail(sf_error_number(closed));
  if (!file_.Commit()) {
    error_ = file_.Error();
    return false;
  }
  return true;
}

bool SoundFileWriter::Fail(const std::string& what) {
  if (error_.empty()) error_ = path_ + ": " + what;
  encoder_.reset();
  file_.Abandon();
  return false;
}

}  // namespace cantoplex
