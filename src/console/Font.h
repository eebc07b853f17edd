#pragma once

#include <cstdint>

namespace cantoplex {

inline constexpr int GlyphWidth = 8;
inline constexpr int GlyphHeight = 14;

// The 8x14 glyphs of the 256 characters of code page 437, one byte per pixel
// row, the leftmost pixel in the highest bit. Generated at build time from the
// Terminus font.
extern const std::uint8_t GlyphRows[256][GlyphHeight];

}  // namespace cantoplex
