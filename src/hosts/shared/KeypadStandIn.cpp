/*
 * Swaps an arrow for its keypad key while that key's event is trapped and no real keypad was seen.
 */
#include "hosts/shared/KeypadStandIn.h"

#include "console/Keyboard.h"

namespace cantoplex {

std::optional<PcKey> KeypadStandIn::For(PcKey key, const Keyboard& keyboard) const {
  if (keypadSeen_) return std::nullopt;
  for (const KeypadCursorKey& k : KeypadCursorKeys()) {
    if (k.arrow == key && keyboard.IsTrapping(k.eventKey)) return k.keypad;
  }
  return std::nullopt;
}

}  // namespace cantoplex
