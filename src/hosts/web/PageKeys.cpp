#include "hosts/web/PageKeys.h"

#include <string>

#include "console/Cp437.h"
#include "console/PcKeys.h"

namespace cantoplex {

std::optional<KeyPress> PressForPageKey(std::string_view description) {
  const std::size_t blank = description.find(' ');
  if (description.empty() || blank == std::string_view::npos) return std::nullopt;
  const char kind = description.front();
  const std::string_view flags = description.substr(1, blank - 1);
  const std::string_view key = description.substr(blank + 1);
  Modifiers modifiers;
  modifiers.shift = flags.find('s') != std::string_view::npos;
  modifiers.ctrl = flags.find('c') != std::string_view::npos;
  modifiers.alt = flags.find('a') != std::string_view::npos;
  const bool numLock = flags.find('n') != std::string_view::npos;

  if (kind == 'K') {
    const auto pcKey = PcKeyByName(key);
    if (!pcKey) return std::nullopt;
    return PressForKey(*pcKey, modifiers, numLock);
  }
  if (kind == 'C') {
    // The page has already applied Shift and the layout to the character.
    const std::string pc = Utf8ToCp437(key);
    if (pc.size() != 1) return std::nullopt;
    modifiers.shift = false;
    return PressForCharacter(static_cast<std::uint8_t>(pc[0]), modifiers);
  }
  return std::nullopt;
}

}  // namespace cantoplex
