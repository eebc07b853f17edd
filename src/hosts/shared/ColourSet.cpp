/*
 * Picks the colour table for a set; whatever is not Contrast gets the PC's.
 */
#include "hosts/shared/ColourSet.h"

#include "hosts/shared/ContrastColours.h"

namespace cantoplex {

const EgaColours& ColoursOf(ColourSet set) {
  switch (set) {
    case ColourSet::Contrast: return ContrastColours();
    case ColourSet::Pc: break;
  }
  return PcColours();
}

}  // namespace cantoplex
