#pragma once

#include <string>

#include "console/Screen.h"

namespace cantoplex::testing {

// The characters of a screen row as last written, trailing blanks cut.
inline std::string Row(const Screen& screen, int row) {
  std::string text;
  for (int column = 1; column <= Screen::Columns; ++column) text += static_cast<char>(screen.CharacterAt(row, column));
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

}  // namespace cantoplex::testing
