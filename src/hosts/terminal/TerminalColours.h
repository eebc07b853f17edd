#pragma once

#include <string>
#include <string_view>

#include "console/Palette.h"

namespace cantoplex {

// How many colours the terminal can show, from the most to the fewest.
enum class ColourDepth {
  Direct,      // 24-bit colour, every palette colour exactly
  Indexed256,  // the 6x6x6 cube and grey ramp of 256-colour terminals
  Indexed16,   // the 16 ANSI colours, bright ones included
  Indexed8,    // the 8 ANSI colours; a bright foreground is shown bold
};

// What the terminal says about itself: COLORTERM, the terminfo colour count
// and whether terminfo marks it as taking 24-bit colour.
ColourDepth ChooseColourDepth(std::string_view colorTerm, int terminfoColours, bool terminfoRgb);

// The nearest colour of the 256-colour cube (16 to 231) or grey ramp (232 to
// 255). The first 16 entries are left out: each terminal chooses its own.
int NearestIndexed256(Rgb colour);

// The nearest of the 16 colours of the PC's text mode, as its ANSI number.
// The PC numbers its colours with blue in bit 0 and red in bit 2; ANSI the
// other way round, so 1 (blue) on the PC is ANSI 4 and 4 (red) is ANSI 1.
int NearestAnsi16(Rgb colour);

// The select-graphic-rendition parameters (without the escape and the final
// "m") that set foreground and background at the given depth.
std::string ColourParameters(Rgb foreground, Rgb background, ColourDepth depth);

}  // namespace cantoplex
