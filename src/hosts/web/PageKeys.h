#pragma once

#include <optional>
#include <string_view>

#include "console/KeyPress.h"

namespace cantoplex {

// A key press as the page describes it (web/keys.js): one letter for the
// kind, the held modifiers, a blank, then the key.
//
//   "K<flags> <name>"       a key by its name (PcKeyByName: "F5", "KP8", "Up")
//   "C<flags> <character>"  a key that types a character, in UTF-8
//
// Flags are any of s (Shift), c (Ctrl), a (Alt) and n (NumLock on). Empty
// for a description that names no key the PC has.
std::optional<KeyPress> PressForPageKey(std::string_view description);

}  // namespace cantoplex
