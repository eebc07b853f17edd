/*
 * Computes the 64 EGA colours once, each channel from two bits of the number.
 */
#include "console/Palette.h"

namespace cantoplex {

Rgb EgaColour(int v) {
  // Number 20 sets bits 2 and 4: red 0xAA, green 0x55, blue 0.
  auto channel = [v](int twoThirdsBit, int oneThirdBit) {
    return static_cast<std::uint8_t>(((v >> twoThirdsBit) & 1) * 0xAA + ((v >> oneThirdBit) & 1) * 0x55);
  };
  return {channel(2, 5), channel(1, 4), channel(0, 3)};
}

const EgaColours& PcColours() {
  static const EgaColours colours = [] {
    EgaColours all;
    for (int number = 0; number < 64; ++number) all[static_cast<std::size_t>(number)] = EgaColour(number);
    return all;
  }();
  return colours;
}

}  // namespace cantoplex
