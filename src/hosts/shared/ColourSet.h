#pragma once

#include "console/Palette.h"

namespace cantoplex {

// Which colours a live host shows the 64 EGA colour numbers in. Files the
// program writes (the script host's pictures) always use the PC's.
enum class ColourSet {
  Pc,        // the PC's own colours
  Contrast,  // ContrastColours(), for people who find the PC's too faint
};

const EgaColours& ColoursOf(ColourSet set);

}  // namespace cantoplex
