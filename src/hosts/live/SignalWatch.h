#pragma once

#include <string>
#include <termios.h>

#include "hosts/live/WakeableSleep.h"

namespace cantoplex {

// Who answers the job-control signals (SIGTSTP, SIGWINCH, SIGCONT).
enum class JobControl {
  Default,  // they keep their usual effect: the host holds no terminal
  Noted,    // they become notes for a host that holds the terminal
};

// The signals a live host answers while it runs. The first end signal
// (SIGINT, SIGTERM or SIGHUP) asks the program to end the way Quit does,
// with every file closed and status 0. The handlers only note a signal and
// wake the host's sleep; the host acts on it at its next step.
//
// A second end signal, coming while the program is still ending, ends the
// process at once by that signal: whoever sends it has waited long enough.
// Before it does, and before a fatal signal (a crash, an abort, SIGQUIT)
// takes its course, the handler puts the terminal back as it was found,
// when the host gave it the means (SetRestore), so that the shell is never
// left in raw mode.
//
// Only one instance may exist at a time: a signal handler can reach only
// state at namespace scope, so the notes live there.
class SignalWatch {
 public:
  // The handlers wake `wake`, which must outlive the watch.
  SignalWatch(const WakeableSleep& wake, JobControl jobControl);
  ~SignalWatch();
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;

  struct Notes {
    bool end = false;
    bool stop = false;
    bool resized = false;
    bool continued = false;
  };
  // Cheap enough for every step: whether any note waits.
  bool Pending() const;
  // The notes since the last call (end stays noted once given).
  Notes Take();

  // What a handler writes to the terminal, and the terminal settings it
  // puts back, before the process ends by a signal. Kept as plain bytes,
  // since a handler may call nothing that allocates or takes a lock. The
  // first call also sets up the handlers of the fatal signals.
  void SetRestore(const std::string& text, const termios& settings);

  // Stops the process group as Ctrl-Z does in a shell, until SIGCONT.
  void StopProcessGroup();
};

}  // namespace cantoplex
