#include "hosts/shared/ContrastColours.h"

#include <utility>

namespace cantoplex {
namespace {

// The colours of the 16-colour palette as it stands, by EGA number. Any
// other number keeps a darkened PC colour, so that it too reads on white.
constexpr std::pair<int, Rgb> Replacements[] = {
    {0, {0, 0, 0}},        // black
    {1, {0, 0, 170}},      // blue
    {2, {0, 110, 0}},      // green
    {3, {0, 100, 110}},    // cyan
    {4, {170, 0, 0}},      // red
    {5, {130, 0, 130}},    // magenta
    {20, {120, 70, 0}},    // brown
    {7, {255, 255, 255}},  // light grey: the background, white
    {56, {64, 64, 64}},    // dark grey
    {57, {40, 40, 200}},   // light blue
    {58, {0, 120, 0}},     // light green
    {59, {0, 110, 120}},   // light cyan
    {60, {190, 0, 0}},     // light red
    {61, {150, 0, 150}},   // light magenta
    {62, {110, 90, 0}},    // yellow
    {63, {0, 0, 0}},       // white: the raised edge, black
};

Rgb Darkened(Rgb c) {
  return {static_cast<std::uint8_t>(c.r / 2), static_cast<std::uint8_t>(c.g / 2), static_cast<std::uint8_t>(c.b / 2)};
}

}  // namespace

const EgaColours& ContrastColours() {
  static const EgaColours colours = [] {
    EgaColours all;
    for (int number = 0; number < 64; ++number) all[static_cast<std::size_t>(number)] = Darkened(EgaColour(number));
    for (const auto& [number, colour] : Replacements) all[static_cast<std::size_t>(number)] = colour;
    return all;
  }();
  return colours;
}

}  // namespace cantoplex
