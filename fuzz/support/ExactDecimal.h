#pragma once

#include <string>

namespace cantoplex::fuzz {

// The number format of a finite single-precision value, worked out with
// whole-number arithmetic on decimal digits: the value's exact decimal
// expansion, rounded half up to 7 significant digits by hand, then written
// in fixed or scientific notation. Shares nothing with the program's own
// formatting, so the two can be held against each other.
std::string ReferenceFormat(float value);

}  // namespace cantoplex::fuzz
