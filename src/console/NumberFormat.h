#pragma once

#include <cstdint>
#include <string>

namespace cantoplex {

// The console's number format, without the trailing blank that PrintNumber
// adds: a blank or "-" first, then the digits. Whole numbers are written as
// their decimal digits.
std::string FormatWholeNumber(std::int32_t value);

// A single-precision value, rounded half up to 7 significant decimal digits,
// in fixed notation when it fits in 7 digits and scientific otherwise:
// " 20", "-4.5", " .5", " 1E+07", " 1.234568E+07", " 1E-08".
std::string FormatSingle(float value);

}  // namespace cantoplex
