#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

namespace cantoplex {

// The character a key types on a US keyboard, from its place alone (SDL's
// scancode), as a PC without a layout driver types it: letters are capitals
// with Shift or Caps Lock (not both), the keypad's digits and point need
// NumLock. None for a key that types no character there, and for the keys
// the window takes from their key-down event (Enter, Space, Tab and the like).
struct UsCharacter {
  std::uint8_t plain = 0;      // the character with the shift state as given
  std::uint8_t unshifted = 0;  // the key's own character, for Ctrl and Alt
};
std::optional<UsCharacter> UsCharacterAt(SDL_Scancode scancode, bool shift, bool capsLock, bool numLock);

}  // namespace cantoplex
