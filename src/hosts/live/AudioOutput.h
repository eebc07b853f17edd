#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>

#include "console/Clock.h"
#include "console/ToneSpan.h"
#include "hosts/live/CallbackGate.h"
#include "hosts/live/SdlSubsystem.h"
#include "hosts/live/SteadySampleClock.h"

namespace cantoplex {

class Synth;

// The sound of the live hosts: the synthesizer played through SDL's audio
// device at 48 000 Hz, mono, 16-bit, and the program's clock.
//
// While a device plays, the clock is the count of samples the device has
// taken, so the program's waits for earlier tones are measured against what
// is heard. Without a device, or once the device has gone away, the clock is
// the steady clock and the program keeps the same timing in silence.
//
// A device that has taken nothing but silence for a while rests, so that
// an idle program does not wake a few hundred times a second for buffers of
// silence: it is closed, or for SDL's disk driver, which would start its
// file anew at the next opening, held in its callback. The clock goes on
// from the steady clock meanwhile, and the next tone wakes the device and
// sounds in its first buffer.
//
// All calls come from the host's thread; the device's callback runs on its
// own thread and shares the synthesizer under a lock.
class AudioOutput {
 public:
  // Frames per device buffer: 128 (2.7 ms) where the driver gives them, so
  // that a key's tone reaches the device within a few milliseconds, and at
  // most 256; a driver that insists on more is fed 256 at a time from
  // SDL's own buffering.
  static constexpr int WantedFrames = 128;
  static constexpr int MostFrames = 256;
  // How late the program's thread may wake on a busy machine without a gap.
  static constexpr SampleTime LateWakeMarginSamples = SampleRateHz / 50;

  // How long the device takes silence before it rests, in the device's
  // samples: long enough that a pause between notes keeps it open.
  static constexpr SampleTime DefaultRestAfterSamples = 3 * SampleRateHz;

  explicit AudioOutput(SampleTime restAfterSamples = DefaultRestAfterSamples);
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  // Whether a device plays the sound, or is resting until the next tone
  // (false when none opened, or it went away).
  bool Available() const;
  // Whether a device opened at the start, whatever has become of it since.
  bool Opened() const { return opened_; }
  // Whether the device rests for the quiet, to be woken by the next tone.
  bool Resting() const { return resting_; }

  // Lets the device rest once nothing has sounded for the rest time. The
  // host calls it before it sleeps: the device's own thread cannot close it.
  void RestIfQuiet();

  SampleTime Now() const;

  // How long before a tone boundary the next tone must be queued so that
  // the device never takes samples past it before the tone is there.
  SampleTime LeadSamples() const;

  void AddTone(const ToneSpan& tone);
  void StopAt(SampleTime at);

  // Holds the device and the clock while the program is stopped (Ctrl-Z in a
  // terminal): no time passes for the program, and nothing sounds.
  void Suspend(bool on);

  // One line about the device obtained (driver, rate, buffer), or why there is none.
  std::string Description() const;

  // One line for standard error when no device opened: why, and that the
  // program is silent.
  std::string NoDeviceNote() const;
  // One line for standard error when the device went away while the program
  // ran; empty when it did not.
  std::string LostNote() const;

  // Real time left until the clock reaches the moment (zero once it has),
  // rounded up to whole milliseconds so that a wait does not end early.
  std::chrono::milliseconds RealTimeUntil(SampleTime moment) const;

  // For tools that watch what the device takes: called on the device's
  // thread once each buffer is filled, with the moment of its first sample
  // and its samples. Must be quick and must not call back into this object.
  using HandoverWatch = std::function<void(SampleTime from, std::span<const std::int16_t> samples)>;
  void SetHandoverWatch(HandoverWatch watch);

  // A host that sleeps on its own event queue gives a way to wake it up; the
  // device's thread calls it once the clock has reached the moment last
  // given to WakeAt. Must be quick and must not call back into this object.
  void SetWakeUp(std::function<void()> wake);
  void WakeAt(SampleTime moment);

 private:
  static void Callback(void* self, std::uint8_t* stream, int bytes);
  void Render(std::int16_t* samples, int count);
  bool Open();
  // Opens the device again after a rest, or lets its thread go on; the
  // clock goes on from where the steady clock stands. A device that cannot
  // be opened again counts as gone away.
  bool Wake();
  // Whether the device is open and playing, so that its count is the clock.
  bool Playing() const;
  // Notices a device that has gone away and carries the clock on from it.
  void CheckDevice() const;

  std::unique_ptr<Synth> synth_;
  SdlSubsystem sdlAudio_;
  std::uint32_t device_ = 0;  // 0 while resting closed
  bool opened_ = false;
  bool resting_ = false;
  bool restHeld_ = false;  // whether the device rests held rather than closed
  CallbackGate gate_;
  const SampleTime restAfterSamples_;
  // Where the last sound ends, with its ringing: host thread only.
  SampleTime quietFrom_ = 0;
  int frames_ = 0;
  std::string description_;
  std::string openFailure_;

  mutable std::mutex mutex_;  // guards synth_, wake_ and handoverWatch_
  std::function<void()> wake_;
  HandoverWatch handoverWatch_;
  std::atomic<SampleTime> rendered_{0};
  std::atomic<SampleTime> wakeAt_;

  // The clock once the device is not (or no longer) setting the pace.
  mutable bool lost_ = false;
  mutable SteadySampleClock steady_;
  bool suspended_ = false;
};

}  // namespace cantoplex
