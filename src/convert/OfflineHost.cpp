#include "convert/OfflineHost.h"

#include <algorithm>

#include "output/SoundRecording.h"

namespace cantoplex {

OfflineHost::OfflineHost(std::optional<std::string> soundFile, FileSystem& fileSystem) {
  if (soundFile) sound_ = std::make_unique<SoundRecording>(*soundFile, fileSystem);
}

OfflineHost::~OfflineHost() = default;

WaitResult OfflineHost::Wait(WaitReason reason, SampleTime deadline) {
  if (ended_ || reason != WaitReason::Tone) return WaitResult::EndRequested;
  now_ = std::max(now_, deadline);
  if (sound_) sound_->RenderUntil(now_);
  return WaitResult::Continue;
}

void OfflineHost::ToneQueued(const ToneSpan& tone) {
  soundEnd_ = tone.end;
  if (sound_) sound_->AddTone(tone);
}

void OfflineHost::SoundStopped(SampleTime at) {
  soundEnd_ = std::min(soundEnd_, at);
  if (sound_) sound_->StopAt(at);
}

void OfflineHost::DiscardSound() { sound_.reset(); }

// The sound file runs on past the end of the program until every tone
// queued has sounded: the last note of a file is heard whole.
void OfflineHost::ProgramEnding() {
  if (ended_) return;
  ended_ = true;
  if (sound_ && !sound_->Finish(std::max(now_, soundEnd_))) soundError_ = sound_->Error();
}

}  // namespace cantoplex
