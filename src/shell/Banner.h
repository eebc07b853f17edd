#pragma once

#include "console/Console.h"

namespace cantoplex {

// Clears the screen and draws the title panel every screen starts from: the
// bevelled light grey panel, the title and maker, and the engraved rule at
// pixel rows 56 to 59. Leaves the colour at blue on light grey and the
// cursor right after the maker's name, at row 3, column 13.
void ShowBanner(Console& console);

}  // namespace cantoplex
