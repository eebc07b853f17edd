/*
 * Turns queued tones into a sound file, rendering strictly forward: rendered_ marks where the next
 * block starts. The first failure to open or write sets failed_, after which nothing more is
 * rendered and Finish returns false.
 */
#include "hosts/script/SoundRecording.h"

#include <array>

#include "console/Synth.h"
#include "hosts/SoundFileWriter.h"

namespace cantoplex {
namespace {

constexpr std::size_t BlockSamples = 4096;

}  // namespace

SoundRecording::SoundRecording(const std::string& path)
    : synth_(std::make_unique<Synth>()), file_(std::make_unique<SoundFileWriter>()) {
  failed_ = !file_->Open(path);
}

SoundRecording::~SoundRecording() = default;

void SoundRecording::AddTone(const ToneSpan& tone) {
  synth_->AddTone(tone.start, tone.end, tone.frequencyHz);
}

void SoundRecording::StopAt(SampleTime at) { synth_->StopAt(at); }

void SoundRecording::RenderUntil(SampleTime moment) {
  std::array<std::int16_t, BlockSamples> block;
  while (!failed_ && rendered_ < moment) {
    // The last block may be short: going from 0 to 10000 takes blocks of 4096, 4096 and 1808
    // samples.
    const auto count = static_cast<std::size_t>(std::min<SampleTime>(moment - rendered_, BlockSamples));
    const std::span<std::int16_t> samples(block.data(), count);
    synth_->Render(rendered_, samples);
    rendered_ += static_cast<SampleTime>(count);
    failed_ = !file_->Write(samples);
  }
}

bool SoundRecording::Finish(SampleTime end) {
  RenderUntil(end);
  // After a failure the file is not committed.
  return !failed_ && file_->Commit();
}

const std::string& SoundRecording::Error() const { return file_->Error(); }

}  // namespace cantoplex
