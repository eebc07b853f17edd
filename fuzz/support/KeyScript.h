#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace cantoplex::fuzz {

// A key script made from fuzz bytes: every key name the script host knows,
// combinations with Ctrl, Alt and Shift, typed characters, the words a user
// of the program types (menu choices, the names of the files in the fuzz
// folder, field values), and waits from a hundredth of a second to almost
// an hour. Every script it makes is a valid one.
std::string KeyScriptFromBytes(std::span<const std::uint8_t> bytes);

}  // namespace cantoplex::fuzz
