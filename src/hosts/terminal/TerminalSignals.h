#pragma once

#include <string>
#include <termios.h>

namespace cantoplex {

// The signals the terminal host answers while it runs. An end signal
// (SIGINT, SIGTERM, SIGHUP) asks the program to end the way closing a
// window does; SIGTSTP to stop until fg; SIGWINCH tells of a new size and
// SIGCONT of a return from a stop. The handlers only note the signal and
// wake the host's wait through a pipe; the host acts on it at its next poll.
//
// When the program does not end after an end signal and a second one comes,
// or a fatal signal (a crash, an abort, SIGQUIT) strikes, the handler itself
// puts the terminal back as it was found and lets the signal take its
// course, so that the shell is never left in raw mode.
//
// Only one instance may exist at a time: a signal handler can reach only
// state at namespace scope, so the notes live there.
class TerminalSignals {
 public:
  TerminalSignals();
  ~TerminalSignals();
  TerminalSignals(const TerminalSignals&) = delete;
  TerminalSignals& operator=(const TerminalSignals&) = delete;

  // Becomes readable when a signal has come; for poll().
  int WakeDescriptor() const;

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
  // puts back, when it must restore the terminal itself.
  void SetRestore(const std::string& text, const termios& settings);

  // Stops the process group as Ctrl-Z does in a shell, until SIGCONT.
  void StopProcessGroup();
};

}  // namespace cantoplex
