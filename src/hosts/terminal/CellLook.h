#pragma once

#include <array>

#include "console/Palette.h"
#include "console/Screen.h"

namespace cantoplex {

// How one text cell of the screen is shown in a terminal: a character in a
// foreground colour on a background colour.
struct CellLook {
  char32_t glyph = U' ';
  Rgb foreground;
  Rgb background;
  bool underline = false;  // the lower half of a character cell is inverted
  bool operator==(const CellLook&) const = default;
};

inline constexpr char32_t UpperHalfBlock = U'\u2580';

// A cell that holds a character shows it as its Unicode picture, in the
// colours its pixels have where the glyph has ink and where it has none, so
// an inverted cell (the line editor's cursor) shows inverted. A cell that
// holds no character, or a blank one, shows its pixels as an upper half
// block: the colour of its upper seven pixel rows over that of its lower
// seven. A thin line counts in a half when it covers a quarter of it, so the
// two-pixel edges and rules of the banner stay visible.
// The colours are the palette's in the colour set given.
CellLook LookOfCell(const Screen& screen, int row, int column, const EgaColours& colours = PcColours());

using ScreenLooks = std::array<CellLook, Screen::Columns * Screen::Rows>;
void LookOfScreen(const Screen& screen, ScreenLooks& looks, const EgaColours& colours);

}  // namespace cantoplex
