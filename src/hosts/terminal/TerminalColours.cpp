/*
 * Matches RGB colours to what a terminal can show and writes them as graphic-rendition parameters.
 * ChooseColourDepth settles the depth, and ColourParameters picks its path by it: the exact
 * channels, the nearest entry of the 256-colour cube and grey ramp, or the nearest PC text colour
 * turned into its ANSI number. Nearest means the smallest squared RGB distance, and on a tie the
 * candidate tried first stays.
 */
#include "hosts/terminal/TerminalColours.h"

#include <array>
#include <cstdlib>
#include <limits>

namespace cantoplex {
namespace {

int DistanceSquared(Rgb a, Rgb b) {
  const int dr = a.r - b.r;
  const int dg = a.g - b.g;
  const int db = a.b - b.b;
  return dr * dr + dg * dg + db * db;
}

// The channel levels of the 256-colour cube, as xterm and its successors
// define them.
constexpr std::array<int, 6> CubeLevels{0, 95, 135, 175, 215, 255};

// The strict comparison keeps the lower level on a tie: 115 lies 20 from both 95 and 135 and gives
// index 1.
int NearestCubeLevel(int value) {
  int best = 0;
  for (int i = 1; i < 6; ++i) {
    if (std::abs(CubeLevels[i] - value) < std::abs(CubeLevels[best] - value)) best = i;
  }
  return best;
}

Rgb CubeColour(int r, int g, int b) {
  return {static_cast<std::uint8_t>(CubeLevels[r]), static_cast<std::uint8_t>(CubeLevels[g]),
          static_cast<std::uint8_t>(CubeLevels[b])};
}

// The caller's steps run from 0 to 23, giving levels 8 to 238, so the cast loses nothing.
Rgb GreyRampColour(int step) {
  const auto level = static_cast<std::uint8_t>(8 + 10 * step);
  return {level, level, level};
}

// The PC's text-mode colours in the PC's order, the way its default palette
// shows them (6 is brown, not dark yellow).
std::array<Rgb, 16> PcTextColours() {
  std::array<Rgb, 16> colours;
  for (int i = 0; i < 16; ++i) colours[i] = EgaColour(DefaultPalette[i]);
  return colours;
}

// Swaps bits 0 and 2 and keeps green and intensity (0b1010): brown, 6, becomes 3.
int PcToAnsi(int pcColour) {
  const int blue = pcColour & 1;
  const int red = (pcColour >> 2) & 1;
  return (pcColour & 0b1010) | (blue << 2) | red;
}

std::string Indexed(int code, int index) { return std::to_string(code) + ";5;" + std::to_string(index); }

std::string Direct(int code, Rgb c) {
  return std::to_string(code) + ";2;" + std::to_string(c.r) + ";" + std::to_string(c.g) + ";" + std::to_string(c.b);
}

// 30-37 and 90-97 for the foreground, 40-47 and 100-107 for the background.
std::string Ansi16(bool background, int index) {
  const int base = (index < 8 ? 30 : 90) + (background ? 10 : 0);
  return std::to_string(base + (index & 7));
}

}  // namespace

ColourDepth ChooseColourDepth(std::string_view colorTerm, int terminfoColours, bool terminfoRgb) {
  if (colorTerm == "truecolor" || colorTerm == "24bit" || terminfoRgb || terminfoColours >= (1 << 24)) {
    return ColourDepth::Direct;
  }
  if (terminfoColours >= 256) return ColourDepth::Indexed256;
  if (terminfoColours >= 16) return ColourDepth::Indexed16;
  return ColourDepth::Indexed8;
}

int NearestIndexed256(Rgb colour) {
  const int r = NearestCubeLevel(colour.r);
  const int g = NearestCubeLevel(colour.g);
  const int b = NearestCubeLevel(colour.b);
  // Squared distance adds up channel by channel, so the nearest level in each channel gives the
  // nearest cube entry. Grey 128 gives entry 102 at distance 147, then loses to ramp step 12,
  // entry 244, at distance 0.
  int best = 16 + 36 * r + 6 * g + b;
  int bestDistance = DistanceSquared(colour, CubeColour(r, g, b));
  for (int step = 0; step < 24; ++step) {
    const int distance = DistanceSquared(colour, GreyRampColour(step));
    if (distance < bestDistance) {
      best = 232 + step;
      bestDistance = distance;
    }
  }
  return best;
}

int NearestAnsi16(Rgb colour) {
  static const std::array<Rgb, 16> Colours = PcTextColours();
  int best = 0;
  int bestDistance = std::numeric_limits<int>::max();
  for (int i = 0; i < 16; ++i) {
    const int distance = DistanceSquared(colour, Colours[i]);
    if (distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return PcToAnsi(best);
}

std::string ColourParameters(Rgb foreground, Rgb background, ColourDepth depth) {
  switch (depth) {
    case ColourDepth::Direct: return Direct(38, foreground) + ";" + Direct(48, background);
    case ColourDepth::Indexed256:
      return Indexed(38, NearestIndexed256(foreground)) + ";" + Indexed(48, NearestIndexed256(background));
    case ColourDepth::Indexed16:
      return Ansi16(false, NearestAnsi16(foreground)) + ";" + Ansi16(true, NearestAnsi16(background));
    case ColourDepth::Indexed8: {
      const int fg = NearestAnsi16(foreground);
      const int bg = NearestAnsi16(background);
      // Bold stands in for a bright foreground, while a bright background falls back to its dark
      // twin: ANSI 9 on 12 gives 1;31;44.
      const std::string bold = fg >= 8 ? "1;" : "";
      return bold + Ansi16(false, fg & 7) + ";" + Ansi16(true, bg & 7);
    }
  }
  return {};
}

}  // namespace cantoplex
