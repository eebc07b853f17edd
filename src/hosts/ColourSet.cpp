/*
 * Picks the palette for a colour set, with the PC colours for any value but Contrast.
 */
#include "hosts/ColourSet.h"

#include "hosts/ContrastColours.h"

namespace cantoplex {

const EgaColours& ColoursOf(ColourSet set) {
  switch (set) {
    case ColourSet::Contrast: return ContrastColours();
    case ColourSet::Pc: break;
  }
  return PcColours();
}

}  // namespace cantoplex
