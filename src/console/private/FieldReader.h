#pragma once

#include <string>

#include "console/private/InputFile.h"

namespace cantoplex {

// The next comma- or line-delimited field of the file. A field in double
// quotes is taken exactly as it stands, line ends included; any other field
// loses its line feeds and zero bytes, the blanks, tabs and line feeds before
// it and the blanks after it. Raises 62 when only blanks are left.
std::string ReadField(InputFile& file);

// Whether only blanks are left before the end, so that ReadField would find
// no field; the blanks are taken, as ReadField would take them.
bool NoFieldLeft(InputFile& file);

}  // namespace cantoplex
