#pragma once

#include <functional>
#include <optional>
#include <unordered_map>

#include "hosts/terminal/TerminalKeys.h"

namespace cantoplex {

// One item ncurses hands over: a character, or the code of a key it
// recognised from the terminal's key sequences.
struct CursesInput {
  bool keyCode = false;
  int value = 0;
};

// What ncurses has ready now, without waiting; none when nothing is.
using NextInput = std::function<std::optional<CursesInput>()>;

// ncurses key codes and the keys they stand for.
using KeyCodeTable = std::unordered_map<int, TerminalKey>;

// Reads the rest of one key from the input, the first item already taken.
// A sequence that ncurses did not recognise reaches us as an Esc followed by
// its characters, all ready at once; an Esc with nothing ready after it is
// the Esc key, and one followed by a single character or key is that key
// with Alt.
TerminalKey CollectKey(CursesInput first, const NextInput& next, const KeyCodeTable& keyCodes);

}  // namespace cantoplex
