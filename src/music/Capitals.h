#pragma once

#include <string>
#include <string_view>

namespace cantoplex {

// The letters a to z become A to Z; every other byte, digits, signs and the
// characters above 127 included, stays as it is, whatever the locale.
std::string ToCapitals(std::string_view text);

}  // namespace cantoplex
