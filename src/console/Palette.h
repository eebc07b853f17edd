#pragma once

#include <array>
#include <cstdint>

namespace cantoplex {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

// The colour of an EGA colour number 0 to 63: bits 0 to 2 add two thirds of
// blue, green and red, bits 3 to 5 one third of each.
Rgb EgaColour(int colourNumber);

// What each of the 64 EGA colour numbers looks like on a display: the PC's
// own colours, or another set a host shows instead.
using EgaColours = std::array<Rgb, 64>;
const EgaColours& PcColours();

// The palette of the 16-colour mode as it stands on entering it.
inline constexpr std::array<std::uint8_t, 16> DefaultPalette{0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

}  // namespace cantoplex
