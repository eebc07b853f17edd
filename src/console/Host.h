#pragma once

#include <string_view>

#include "console/Clock.h"
#include "console/ToneSpan.h"

namespace cantoplex {

class Screen;
class Keyboard;

enum class WaitReason {
  Key,   // a line editor or an awaited key needs its next key
  Tone,  // an earlier tone must end first
  Idle,  // a key loop found the keyboard stream empty
};

enum class WaitResult {
  Continue,      // the deadline passed, or something was delivered
  EndRequested,  // the host wants the program to end, as closing the window does
};

// The one narrow interface between the console and the outside world: frames
// out, key presses in, sound out, and the clock. The console owns the machine
// model; a host only shows it, feeds it and times it.
class Host {
 public:
  virtual ~Host() = default;

  // Called once by the console before anything runs: the screen to show and
  // the keyboard to deliver presses to.
  virtual void Attach(const Screen& screen, Keyboard& keyboard) = 0;

  virtual SampleTime Now() = 0;

  // Delivers pending key presses without waiting. Called at every step
  // boundary, so it must be cheap. EndRequested when the user closed the
  // window or a signal asked the program to end.
  virtual WaitResult Pump() = 0;

  // Waits, sleeping, until the deadline, or (for Key and Idle) until a key
  // press has been delivered. Presses are delivered to the keyboard while it
  // waits. Always shows the current screen first.
  virtual WaitResult Wait(WaitReason reason, SampleTime deadline) = 0;

  // How far ahead of Now() the sound output takes its samples: a tone must be
  // queued at least this much before it is due to start without a gap.
  virtual SampleTime AudioLeadSamples() const { return 0; }

  // A tone queued: tones are reported in order and never overlap.
  virtual void ToneQueued(const ToneSpan& tone) = 0;

  // Everything sounding or queued is cut off at the given moment.
  virtual void SoundStopped(SampleTime at) = 0;

  // The program is about to end: the last moment at which the screen shows
  // what the program left on it. The display is handed back afterwards.
  virtual void ProgramEnding() {}

  // Something to tell the user outside the program's screen, one line
  // without its end: a file that could not be completed at the end. A host
  // with a display says it once the display has been handed back.
  virtual void Tell(std::string_view line) = 0;
};

}  // namespace cantoplex
