/*
 * Turns a copy of a text into ASCII capitals byte by byte, its length unchanged.
 */
#include "music/Capitals.h"

namespace cantoplex {

std::string ToCapitals(std::string_view text) {
  std::string capitals(text);
  for (char& c : capitals) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return capitals;
}

}  // namespace cantoplex
