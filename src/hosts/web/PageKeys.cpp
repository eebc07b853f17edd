#include "hosts/web/PageKeys.h"

#include <string>

#include "console/Cp437.h"
#include "console/Keyboard.h"
#include "console/PcKeys.h"

namespace cantoplex {
namespace {

bool IsKeypadKey(PcKey key) {
  return key == PcKey::Keypad8 || key == PcKey::Keypad4 || key == PcKey::Keypad6 || key == PcKey::Keypad2;
}

}  // namespace

std::optional<KeyPress> PageKeyReader::Read(std::string_view description, const Keyboard& keyboard) {
  const std::size_t blank = description.find(' ');
  if (description.empty() || blank == std::string_view::npos) return std::nullopt;
  const char kind = description.front();
  // Only the first blank splits: "Ksn KP8" gives the flags "sn" and the key "KP8", and a typed
  // space after "C " is kept as the key.
  const std::string_view flags = description.substr(1, blank - 1);
  const std::string_view key = description.substr(blank + 1);
  Modifiers modifiers;
  modifiers.shift = flags.find('s') != std::string_view::npos;
  modifiers.ctrl = flags.find('c') != std::string_view::npos;
  modifiers.alt = flags.find('a') != std::string_view::npos;
  bool numLock = flags.find('n') != std::string_view::npos;

  if (kind == 'K') {
    auto pcKey = PcKeyByName(key);
    if (!pcKey) return std::nullopt;
    if (IsKeypadKey(*pcKey)) standIn_.KeypadSeen();
    if (const auto keypad = standIn_.For(*pcKey, keyboard)) {
      // As the keypad key with NumLock off: the same cursor code, and the event.
      pcKey = keypad;
      numLock = false;
    }
    return PressForKey(*pcKey, modifiers, numLock);
  }
  if (kind == 'C') {
    // The page has already applied Shift and the layout to the character.
    const std::string pc = Utf8ToCp437(key);
    // A press carries one byte, so text that converts to none or several is dropped.
    if (pc.size() != 1) return std::nullopt;
    modifiers.shift = false;
    return PressForCharacter(static_cast<std::uint8_t>(pc[0]), modifiers);
  }
  return std::nullopt;
}

}  // namespace cantoplex
