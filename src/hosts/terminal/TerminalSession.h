#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <termios.h>

#include "hosts/live/HostUnavailable.h"
#include "hosts/terminal/KeyCollector.h"
#include "hosts/terminal/TerminalColours.h"

struct screen;

namespace cantoplex {

struct TerminalSize {
  int columns = 0;
  int rows = 0;
};

// The terminal in the state the host draws and reads keys in: ncurses set up
// for raw keys (Ctrl-C and Ctrl-Z come as characters, no flow control),
// keypad mode with a short escape delay, the alternate screen, no cursor.
// Everything it changed is put back when it is destroyed; a terminal that
// has no alternate screen is left cleared.
class TerminalSession {
 public:
  TerminalSession();  // throws HostUnavailable: no terminal, an unknown type, no cursor placing
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  ColourDepth Depth() const { return depth_; }
  const KeyCodeTable& KeyCodes() const { return keyCodes_; }
  TerminalSize Size() const;

  // The next item of input, without waiting (beyond the escape delay).
  std::optional<CursesInput> NextInput();
  static bool IsResize(CursesInput input);

  void Write(std::string_view text);

  // The terminal has a new size: ncurses is told, and the screen is cleared.
  // ncurses then reports the new size as input too (IsResize).
  void Resized();
  // Clears the terminal, so that what is drawn next is drawn whole.
  void Resync();

  // Asks whether the terminal speaks the kitty keyboard protocol; the answer
  // comes as input (TerminalKey::Kind::KittyAnswer).
  void AskForKittyKeyboard();
  // It does: from now on keys come in its unambiguous form.
  void UseKittyKeyboard();

  // Hands the terminal back to the shell for a while, and takes it again.
  void Leave();
  void Resume();

  // What a signal handler writes, and the settings it puts back, to restore
  // the terminal when the program cannot end in order.
  std::string RestoreText() const;
  const termios& OriginalSettings() const { return original_; }

 private:
  void SetUpModes();

  termios original_{};
  ::screen* screen_ = nullptr;
  ColourDepth depth_ = ColourDepth::Indexed8;
  KeyCodeTable keyCodes_;
  std::string clearAtEnd_;  // what clears a terminal without an alternate screen
  bool kitty_ = false;
  bool left_ = false;
};

}  // namespace cantoplex
