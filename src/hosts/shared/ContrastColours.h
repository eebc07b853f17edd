#pragma once

#include "console/Palette.h"

namespace cantoplex {

// The colours a host shows with --palette contrast, for people who find the
// PC's green, red and dark grey on its light grey too faint (1.3 to 3.3:1). The light
// grey of every screen becomes white and every colour drawn on it dark
// enough to read at 4.5:1 or more; the panel's white raised edge, which
// would vanish on white, becomes black. In the text mode's light grey on
// black the text becomes white.
const EgaColours& ContrastColours();

}  // namespace cantoplex
