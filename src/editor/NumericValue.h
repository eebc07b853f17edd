#pragma once

#include <string_view>

namespace cantoplex {

// The numeric value of a text, as the Editor sounds it: the longest beginning
// that reads as a number (a sign, digits with a decimal point, an exponent
// after E or D), blanks, tabs and line ends inside it ignored; "&H" starts a
// hexadecimal number and "&O" or "&" alone an octal one. A text that does not
// begin with a number is 0. Computed in double precision.
double NumericValue(std::string_view text);

}  // namespace cantoplex
