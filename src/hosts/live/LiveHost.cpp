#include "hosts/live/LiveHost.h"

#include <cstdio>
#include <limits>

#include "console/Keyboard.h"

namespace cantoplex {

LiveHost::LiveHost(JobControl jobControl, std::chrono::milliseconds pumpInterval)
    : signals_(wake_, jobControl), pumpInterval_(pumpInterval) {}

LiveHost::~LiveHost() = default;

void LiveHost::Attach(const Screen& screen, Keyboard& keyboard) {
  changes_.Attach(screen);
  keyboard_ = &keyboard;
}

void LiveHost::ProgramEnding() {
  if (ended_) return;
  ended_ = true;
  audio_->StopAt(audio_->Now());
  ShowLastFrame();
}

std::string LiveHost::ClosingNotes() const {
  std::string notes;
  if (audio_ && audioReport_ == AudioReport::AtEnd) notes += AudioNotes();
  if (audio_) {
    if (const std::string lost = audio_->LostNote(); !lost.empty()) notes += lost + "\n";
  }
  for (const std::string& line : told_) notes += line + "\n";
  return notes;
}

std::string LiveHost::AudioNotes() const {
  if (verbose_) return audioChatter_ + "cantoplex: " + audio_->Description() + "\n";
  if (!audio_->Opened()) return audio_->NoDeviceNote() + "\n";
  return {};
}

void LiveHost::OpenAudio(AudioReport report, bool verbose) {
  audioReport_ = report;
  verbose_ = verbose;
  StandardErrorCapture chatter;
  audio_ = std::make_unique<AudioOutput>();
  audioChatter_ = chatter.Finish();
  audio_->SetWakeUp([this] { wake_.Wake(); });
  if (report == AudioReport::AtStart) std::fputs(AudioNotes().c_str(), stderr);
}

// Closing the device may bring the audio library's chatter too.
void LiveHost::CloseAudio() {
  if (verbose_) {
    audio_.reset();
    return;
  }
  const StandardErrorCapture chatter;
  audio_.reset();
}

// The device's clock need not keep the pace of the real one (SDL's dummy
// and disk drivers run fast), so the device itself ends the sleep at the
// deadline, and the time only bounds it. A sleep is where the program is
// idle, so that is where a device that has played only silence for a while
// is closed; the steady clock then ends the sleep in time.
SleepEnd LiveHost::Sleep(int inputFd, SampleTime deadline, std::chrono::milliseconds time) {
  audio_->RestIfQuiet();
  audio_->WakeAt(deadline);
  const SleepEnd end = wake_.Sleep(inputFd, time);
  audio_->WakeAt(std::numeric_limits<SampleTime>::max());
  return end;
}

SignalWatch::Notes LiveHost::TakeSignalNotes() {
  const SignalWatch::Notes notes = signals_.Take();
  if (notes.end) endRequested_ = true;
  return notes;
}

bool LiveHost::Deliver(const KeyPress& press) {
  if (keyboard_ == nullptr) return false;
  keyboard_->Press(press);
  return true;
}

}  // namespace cantoplex
