#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "console/KeyPress.h"

namespace cantoplex {

// The keys of a PC keyboard that type no character of their own, or that the
// console treats specially. Hosts translate their key events into these.
// clang-format off
enum class PcKey {
  Enter, Esc, Backspace, Tab, Space,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Up, Down, Left, Right, Home, End, PgUp, PgDn, Ins, Del,  // the separate cursor block
  Keypad8, Keypad4, Keypad6, Keypad2,                      // the keypad's cursor keys
  Break,                                                   // Ctrl+Break, Ctrl+ScrollLock
  Pause,                                                   // Ctrl+NumLock, Pause
  Shift,                                                   // a shift key alone
};
// clang-format on

struct Modifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

// The keypad's cursor keys: the separate arrow each stands for with NumLock
// off, the digit it types with NumLock on, and its event key.
struct KeypadCursorKey {
  PcKey keypad;
  PcKey arrow;
  char digit;
  int eventKey;
};
std::span<const KeypadCursorKey> KeypadCursorKeys();

// The sign Shift gives on the US keyboard's key of an unshifted sign ('1'
// gives '!', '/' gives '?'); any other character as it is.
char UsShiftedSign(char plain);

// The press of a named key with the shift state, as the PC reports it: F5
// gives character 0 and scan code 63, the separate cursor up 0 and 72.
// numLock decides whether an untrapped keypad key types its digit.
KeyPress PressForKey(PcKey key, Modifiers modifiers, bool numLock = true);

// The press of a key that types a PC character (letters, digits, signs),
// with Ctrl or Alt changing it into a control code or an extended code as
// the PC does. Empty when the combination types nothing.
std::optional<KeyPress> PressForCharacter(std::uint8_t character, Modifiers modifiers);

// The key names the script host reads ("F1", "KP8", "PgUp", ...).
std::optional<PcKey> PcKeyByName(std::string_view name);

}  // namespace cantoplex
