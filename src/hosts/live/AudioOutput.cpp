#include "hosts/live/AudioOutput.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <span>
#include <string_view>

#include "sound/Synth.h"

namespace cantoplex {
namespace {

constexpr SampleTime Never = std::numeric_limits<SampleTime>::max();

std::string FramesText(int frames) {
  char text[64];
  std::snprintf(text, sizeof text, "%d frames (%.1f ms)", frames, 1000.0 * frames / SampleRateHz);
  return text;
}

}  // namespace

AudioOutput::AudioOutput(SampleTime restAfterSamples)
    : synth_(std::make_unique<Synth>()),
      sdlAudio_(SDL_INIT_AUDIO),
      restAfterSamples_(restAfterSamples),
      wakeAt_(Never) {
  steady_.Restart(0, std::chrono::steady_clock::now());
  opened_ = Open();
  if (opened_) SDL_PauseAudioDevice(device_, 0);
}

AudioOutput::~AudioOutput() {
  gate_.Open();
  if (device_ != 0) SDL_CloseAudioDevice(device_);
}

bool AudioOutput::Open() {
  if (!sdlAudio_.Started()) {
    openFailure_ = sdlAudio_.Failure();
    return false;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = SampleRateHz;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = WantedFrames;
  wanted.callback = &AudioOutput::Callback;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  // Rate, format and channels are converted by SDL where the device differs;
  // only the buffer may follow the device, so that no extra buffering hides
  // how far ahead the device takes its samples.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  int deviceFrames = obtained.samples;
  if (device_ != 0 && obtained.samples > MostFrames) {
    // The device insists on a large buffer: take the most we accept from
    // SDL's own buffering instead, and keep far enough ahead of the device's.
    SDL_CloseAudioDevice(device_);
    wanted.samples = MostFrames;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  }
  if (device_ == 0) {
    openFailure_ = SDL_GetError();
    return false;
  }
  frames_ = std::max<int>(obtained.samples, deviceFrames);
  const char* driver = SDL_GetCurrentAudioDriver();
  restHeld_ = driver != nullptr && std::string_view(driver) == "disk";
  description_ = std::string("audio: ") + (driver ? driver : "?") + " at " + std::to_string(SampleRateHz) +
                 " Hz, mono, 16-bit, buffer of " + FramesText(obtained.samples);
  if (frames_ != obtained.samples) description_ += ", device buffer of " + FramesText(frames_);
  return true;
}

void AudioOutput::Callback(void* self, std::uint8_t* stream, int bytes) {
  static_cast<AudioOutput*>(self)->gate_.Pass();
  static_cast<AudioOutput*>(self)->Render(reinterpret_cast<std::int16_t*>(stream),
                                          bytes / static_cast<int>(sizeof(std::int16_t)));
}

void AudioOutput::Render(std::int16_t* samples, int count) {
  const std::lock_guard lock(mutex_);
  const SampleTime from = rendered_.load(std::memory_order_relaxed);
  // The device plays the synthesizer's samples a lookahead late, so that a
  // tone queued for the next sample still rises with its whole onset.
  synth_->Render(from - Synth::LookaheadSamples, std::span<std::int16_t>(samples, static_cast<std::size_t>(count)));
  const SampleTime to = from + count;
  rendered_.store(to, std::memory_order_release);
  if (handoverWatch_) handoverWatch_(from, std::span<const std::int16_t>(samples, static_cast<std::size_t>(count)));
  if (to >= wakeAt_.load(std::memory_order_acquire)) {
    wakeAt_.store(Never, std::memory_order_release);
    if (wake_) wake_();
  }
}

void AudioOutput::CheckDevice() const {
  if (device_ == 0 || lost_ || resting_) return;
  if (SDL_GetAudioDeviceStatus(device_) != SDL_AUDIO_STOPPED) return;
  // The device went away: the clock goes on from the last sample it took.
  lost_ = true;
  const auto now = std::chrono::steady_clock::now();
  steady_.Restart(rendered_.load(std::memory_order_acquire), now);
  if (suspended_) steady_.Freeze(true, now);
}

bool AudioOutput::Playing() const {
  CheckDevice();
  return device_ != 0 && !lost_ && !resting_;
}

bool AudioOutput::Available() const { return Playing() || (resting_ && !lost_); }

SampleTime AudioOutput::Now() const {
  if (Playing()) return rendered_.load(std::memory_order_acquire);
  return steady_.Now();
}

// A device held in its callback may not be paused or closed until it goes
// on: the callback holds SDL's lock of it.
void AudioOutput::RestIfQuiet() {
  if (suspended_ || !Playing() || rendered_.load(std::memory_order_acquire) < quietFrom_ + restAfterSamples_) return;
  if (restHeld_) {
    // The device's thread comes to its next callback within a buffer.
    if (!gate_.CloseAndHold(std::chrono::milliseconds(100))) return;
  } else {
    SDL_CloseAudioDevice(device_);
    device_ = 0;
  }
  resting_ = true;
  // The device's last buffer is taken: the clock goes on from it.
  steady_.Restart(rendered_.load(std::memory_order_acquire), std::chrono::steady_clock::now());
}

bool AudioOutput::Wake() {
  const SampleTime resumeAt = steady_.Now();
  resting_ = false;
  if (restHeld_) {
    rendered_.store(resumeAt, std::memory_order_release);
    gate_.Open();
    return true;
  }
  if (!Open()) {
    lost_ = true;
    return false;
  }
  // The device's count goes on from the moment the tone was queued at, so
  // that the time the opening took is not cut from the tone's start.
  rendered_.store(resumeAt, std::memory_order_release);
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

// Two buffers: the device takes one buffer while the program may still be
// about to queue, and the tone must be there before the next one is taken.
// The margin covers a program thread woken late on a busy machine; the
// screen then runs that much further ahead of the sound, which no one sees.
SampleTime AudioOutput::LeadSamples() const { return Available() ? 2 * frames_ + LateWakeMarginSamples : 0; }

// The last steps of a sound ring a lookahead after its end, and the device
// plays each moment a lookahead late.
void AudioOutput::AddTone(const ToneSpan& tone) {
  if (!Available()) return;
  if (resting_ && !Wake()) return;
  quietFrom_ = std::max(quietFrom_, tone.end + 2 * Synth::LookaheadSamples);
  const std::lock_guard lock(mutex_);
  synth_->AddTone(tone);
}

void AudioOutput::StopAt(SampleTime at) {
  if (!Available()) return;
  quietFrom_ = std::min(quietFrom_, at + 2 * Synth::LookaheadSamples);
  const std::lock_guard lock(mutex_);
  synth_->StopAt(at);
}

void AudioOutput::Suspend(bool on) {
  if (on == suspended_) return;
  suspended_ = on;
  if (Playing()) SDL_PauseAudioDevice(device_, on ? 1 : 0);
  steady_.Freeze(on, std::chrono::steady_clock::now());
}

std::string AudioOutput::Description() const {
  if (!opened_) return "audio: no device (" + openFailure_ + "); the program runs silently";
  return description_;
}

std::string AudioOutput::NoDeviceNote() const {
  return "cantoplex: no sound: no audio device could be opened (" + openFailure_ + ")";
}

std::string AudioOutput::LostNote() const {
  if (!opened_) return {};
  CheckDevice();
  if (lost_) return "cantoplex: the audio device went away; the program went on silently";
  return {};
}

std::chrono::milliseconds AudioOutput::RealTimeUntil(SampleTime moment) const {
  constexpr SampleTime OneHour = SampleTime{3600} * SampleRateHz;
  const SampleTime left = std::min(moment - Now(), OneHour);
  if (left <= 0) return std::chrono::milliseconds(0);
  return std::chrono::milliseconds((left * 1000 + SampleRateHz - 1) / SampleRateHz);
}

void AudioOutput::SetWakeUp(std::function<void()> wake) {
  const std::lock_guard lock(mutex_);
  wake_ = std::move(wake);
}

void AudioOutput::SetHandoverWatch(HandoverWatch watch) {
  const std::lock_guard lock(mutex_);
  handoverWatch_ = std::move(watch);
}

void AudioOutput::WakeAt(SampleTime moment) { wakeAt_.store(moment, std::memory_order_release); }

}  // namespace cantoplex
