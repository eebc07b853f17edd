#pragma once

#include <optional>
#include <string_view>

#include "console/KeyPress.h"
#include "hosts/shared/KeypadStandIn.h"

namespace cantoplex {

class Keyboard;

// Turns the page's key descriptions (web/keys.js) into the PC's presses:
// one letter for the kind, the held modifiers, a blank, then the key.
//
//   "K<flags> <name>"       a key by its name (PcKeyByName: "F5", "KP8", "Up")
//   "C<flags> <character>"  a key that types a character, in UTF-8
//
// Flags are any of s (Shift), c (Ctrl), a (Alt) and n (NumLock on).
//
// Keyboards without a keypad (most laptops') have only the separate arrows,
// and the Editor moves with the keypad's: the arrows stand in for them
// (KeypadStandIn). The browser always tells the two apart, so one real
// keypad key is enough to know there is a keypad.
class PageKeyReader {
 public:
  // Empty for a description that names no key the PC has.
  std::optional<KeyPress> Read(std::string_view description, const Keyboard& keyboard);

 private:
  KeypadStandIn standIn_;
};

}  // namespace cantoplex
