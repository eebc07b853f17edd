/*
 * Feeds tones to the synth and moves its samples into the sound file in order. RenderUntil stays
 * behind the clock by the synth's lookahead, and Finish renders that remainder before it commits.
 * A failure, even of the opening, sticks in failed_ and stops all further rendering.
 */
#include "output/SoundRecording.h"

#include <array>

#include "output/SoundFileWriter.h"
#include "sound/Synth.h"

namespace cantoplex {
namespace {

constexpr std::size_t BlockSamples = 4096;

}  // namespace

SoundRecording::SoundRecording(const std::string& path, FileSystem& fileSystem)
    : synth_(std::make_unique<Synth>()), file_(std::make_unique<SoundFileWriter>(fileSystem)) {
  failed_ = !file_->Open(path);
}

SoundRecording::~SoundRecording() = default;

void SoundRecording::AddTone(const ToneSpan& tone) { synth_->AddTone(tone); }

void SoundRecording::StopAt(SampleTime at) { synth_->StopAt(at); }

void SoundRecording::RenderUntil(SampleTime moment) {
  // A tone may still be queued to start at the moment itself: the samples
  // its onset reaches wait until then.
  RenderTo(moment - Synth::LookaheadSamples);
}

void SoundRecording::RenderTo(SampleTime moment) {
  std::array<std::int16_t, BlockSamples> block;
  while (!failed_ && rendered_ < moment) {
    // With 10000 samples due, the blocks are 4096, 4096 and 1808. A moment at or before rendered_,
    // even a negative one, renders nothing.
    const auto count = static_cast<std::size_t>(std::min<SampleTime>(moment - rendered_, BlockSamples));
    const std::span<std::int16_t> samples(block.data(), count);
    synth_->Render(rendered_, samples);
    rendered_ += static_cast<SampleTime>(count);
    failed_ = !file_->Write(samples);
  }
}

bool SoundRecording::Finish(SampleTime end) {
  RenderTo(end);
  // Commit is skipped after a failure, so Error() still gives the reason.
  return !failed_ && file_->Commit();
}

const std::string& SoundRecording::Error() const { return file_->Error(); }

}  // namespace cantoplex
