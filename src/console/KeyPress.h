#pragma once

#include <string>

namespace cantoplex {

enum class KeyKind {
  Ordinary,  // goes into the keyboard stream, or becomes an event
  Break,     // Ctrl-Break: never passed on as a key
  Pause,     // Ctrl+NumLock: never passed on as a key
  Shift,     // a shift key alone: ends no pause, types nothing
};

// One key press as the keyboard reports it, in the PC's terms and free of any
// host's types. Hosts translate their own key events into these.
struct KeyPress {
  // What ReadKey gives for the key when it is not taken as an event: one
  // character, or character 0 followed by the key's scan code.
  std::string text;
  // 1 to 14 when the key itself is one of the event keys (F1 to F10, and the
  // keypad's 8, 4, 6 and 2), whatever the shift state; 0 otherwise.
  int eventKey = 0;
  KeyKind kind = KeyKind::Ordinary;
};

}  // namespace cantoplex
