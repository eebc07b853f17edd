#pragma once

namespace cantoplex::testing {

// The attribute the banner's drawing leaves at a pixel, text aside: a white
// panel edge on the top and left, a dark grey one on the right and bottom,
// light grey inside, and the engraved rule at pixel rows 56 to 59 with its
// two tips of the opposite colour.
inline int BannerAttribute(int x, int y) {
  constexpr int LightGrey = 7, DarkGrey = 8, White = 15;
  if (y == 56 || y == 57) return x == 0 && y == 56 ? White : DarkGrey;
  if (y == 58 || y == 59) return x == 639 && y == 59 ? DarkGrey : White;
  if (x == 639 || y == 349) return DarkGrey;
  if ((x == 638 && y >= 1) || (y == 348 && x >= 1)) return DarkGrey;
  if (x < 2 || y < 2 || x > 637 || y > 347) return White;
  return LightGrey;
}

}  // namespace cantoplex::testing
