#pragma once

#include <string_view>

namespace cantoplex {

// The Player's value of a field: its characters read as the digits of a
// decimal number, every character that is not a digit counting as the digit
// 0, summed in single precision. So "0440" is 440, "4 4" is 404, "2.5" is 205
// and "-20" is 20; an empty field is 0.
float FieldValue(std::string_view field);

}  // namespace cantoplex
