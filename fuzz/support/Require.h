#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace cantoplex::fuzz {

// Stops the fuzz run with a message when a property does not hold; the
// fuzzer keeps the input that did it.
inline void Require(bool holds, std::string_view property) {
  if (holds) return;
  std::fprintf(stderr, "property broken: %.*s\n", static_cast<int>(property.size()), property.data());
  std::abort();
}

// Shows a text with its unprintable bytes escaped, for the message of a
// broken property.
inline std::string Shown(std::string_view text) {
  std::string shown = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 32 && byte < 127 && c != '"' && c != '\\') {
      shown += c;
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      shown += escaped;
    }
  }
  return shown + "\"";
}

}  // namespace cantoplex::fuzz
