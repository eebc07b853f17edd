#include "app/Version.h"

namespace cantoplex {

// The version is the project's, as the build names it.
std::string_view ProgramVersion() { return CANTOPLEX_VERSION; }

}  // namespace cantoplex
