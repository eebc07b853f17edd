/*
 * Gives the program's version as a view of a string literal, valid for the whole run.
 */
#include "Version.h"

namespace cantoplex {

std::string_view ProgramVersion() { return "0.1.0"; }

}  // namespace cantoplex
