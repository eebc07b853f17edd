/*
 * Declares the one function that gives the program's version text.
 */
#pragma once

#include <string_view>

namespace cantoplex {

std::string_view ProgramVersion();

}  // namespace cantoplex
