#pragma once

#include <optional>

#include "console/PcKeys.h"

namespace cantoplex {

class Keyboard;

// Laptops have no keypad, yet the Editor moves with the keypad's cursor
// keys. While the program takes one of those keys as an event, the arrow in
// its place stands in for it, until the host has seen a real keypad key:
// then the user has a keypad, and the arrows are arrows again. The script
// host never does this: it always tells the two apart.
class KeypadStandIn {
 public:
  // A key of the keypad came: there is one.
  void KeypadSeen() { keypadSeen_ = true; }

  // The keypad key the key stands for now; none when it stands for itself.
  std::optional<PcKey> For(PcKey key, const Keyboard& keyboard) const;

 private:
  bool keypadSeen_ = false;
};

}  // namespace cantoplex
