#include "hosts/shared/KeypadStandIn.h"

#include <array>

#include "console/EventKeys.h"
#include "console/Keyboard.h"

namespace cantoplex {

std::optional<PcKey> KeypadStandIn::For(PcKey key, const Keyboard& keyboard) const {
  if (keypadSeen_) return std::nullopt;
  struct StandIn {
    PcKey arrow;
    PcKey keypad;
    int eventKey;
  };
  static constexpr std::array<StandIn, 4> StandIns{{
      {PcKey::Up, PcKey::Keypad8, event_key::KeypadUp},
      {PcKey::Left, PcKey::Keypad4, event_key::KeypadLeft},
      {PcKey::Right, PcKey::Keypad6, event_key::KeypadRight},
      {PcKey::Down, PcKey::Keypad2, event_key::KeypadDown},
  }};
  for (const StandIn& s : StandIns) {
    if (s.arrow == key && keyboard.IsTrapping(s.eventKey)) return s.keypad;
  }
  return std::nullopt;
}

}  // namespace cantoplex
