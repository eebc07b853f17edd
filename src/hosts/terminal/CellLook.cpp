#include "hosts/terminal/CellLook.h"

#include <cstdint>
#include <optional>

#include "console/Cp437.h"
#include "console/Font.h"

namespace cantoplex {
namespace {

constexpr int HalfHeight = Screen::CellHeight / 2;
constexpr int HalfPixels = Screen::CellWidth * HalfHeight;
// A colour that covers this much of a half shows in it even though another
// covers more: a line two pixels wide across the cell is exactly this much.
constexpr int SalientPixels = HalfPixels / 4;

// How many pixels of a part of a cell show each colour. Attributes that the
// palette gives the same colour count as one.
class ColourCounts {
 public:
  void Add(Rgb colour, int pixels = 1) {
    for (int i = 0; i < size_; ++i) {
      if (colours_[i] == colour) {
        counts_[i] += pixels;
        return;
      }
    }
    colours_[size_] = colour;
    counts_[size_++] = pixels;
  }

  void Add(const ColourCounts& other) {
    for (int i = 0; i < other.size_; ++i) Add(other.colours_[i], other.counts_[i]);
  }

  bool Empty() const { return size_ == 0; }

  // The colour covering the most pixels; the one seen first on a tie.
  Rgb Commonest() const {
    int best = 0;
    for (int i = 1; i < size_; ++i) {
      if (counts_[i] > counts_[best]) best = i;
    }
    return colours_[best];
  }

  // The commonest colour other than the given one, if it covers at least
  // the given number of pixels.
  std::optional<Rgb> CommonestBesides(Rgb excluded, int atLeast) const {
    int best = -1;
    for (int i = 0; i < size_; ++i) {
      if (colours_[i] == excluded || counts_[i] < atLeast) continue;
      if (best < 0 || counts_[i] > counts_[best]) best = i;
    }
    if (best < 0) return std::nullopt;
    return colours_[best];
  }

 private:
  std::array<Rgb, 16> colours_{};
  std::array<int, 16> counts_{};
  int size_ = 0;
};

// The pixels of one cell, as colours.
struct CellPixels {
  const Screen& screen;
  const std::array<Rgb, 16>& palette;
  int x0;
  int y0;
  Rgb At(int x, int y) const { return palette[screen.Attribute(x0 + x, y0 + y) & 15]; }
};

CellLook HalfBlocks(const CellPixels& pixels) {
  ColourCounts upper;
  ColourCounts lower;
  for (int y = 0; y < Screen::CellHeight; ++y) {
    for (int x = 0; x < Screen::CellWidth; ++x) (y < HalfHeight ? upper : lower).Add(pixels.At(x, y));
  }
  ColourCounts whole;
  whole.Add(upper);
  whole.Add(lower);
  const Rgb dominant = whole.Commonest();
  const Rgb top = upper.CommonestBesides(dominant, SalientPixels).value_or(upper.Commonest());
  const Rgb bottom = lower.CommonestBesides(dominant, SalientPixels).value_or(lower.Commonest());
  if (top == bottom) return {U' ', top, top, false};
  return {UpperHalfBlock, top, bottom, false};
}

bool GlyphHasInk(std::uint8_t character) {
  for (const std::uint8_t row : GlyphRows[character]) {
    if (row != 0) return true;
  }
  return false;
}

CellLook Character(const CellPixels& pixels, std::uint8_t character) {
  // Ink and paper of each half, so that a cell whose lower half alone is
  // inverted (the insert cursor) can be told from a plain one.
  ColourCounts upperInk, upperPaper, lowerInk, lowerPaper;
  for (int y = 0; y < Screen::CellHeight; ++y) {
    const std::uint8_t bits = GlyphRows[character][y];
    const bool upper = y < HalfHeight;
    for (int x = 0; x < Screen::CellWidth; ++x) {
      const bool ink = (bits & (0x80 >> x)) != 0;
      (upper ? (ink ? upperInk : upperPaper) : (ink ? lowerInk : lowerPaper)).Add(pixels.At(x, y));
    }
  }
  ColourCounts ink = upperInk;
  ColourCounts paper = upperPaper;
  if (ink.Empty()) ink.Add(lowerInk);
  if (paper.Empty()) paper.Add(lowerPaper);
  CellLook look{Cp437ToUnicode(character), ink.Commonest(), paper.Empty() ? ink.Commonest() : paper.Commonest(), false};
  look.underline = !upperPaper.Empty() && !lowerPaper.Empty() && lowerPaper.Commonest() != look.background;
  // A glyph with ink in its lower half only: inverted there, its ink is the
  // colour the paper of that half has taken.
  if (look.underline && upperInk.Empty()) look.foreground = lowerPaper.Commonest();
  return look;
}

CellLook Look(const Screen& screen, const std::array<Rgb, 16>& palette, int row, int column) {
  const CellPixels pixels{screen, palette, (column - 1) * Screen::CellWidth, (row - 1) * Screen::CellHeight};
  const std::uint8_t character = screen.CharacterAt(row, column);
  if (screen.CellHoldsCharacter(row, column) && GlyphHasInk(character)) return Character(pixels, character);
  return HalfBlocks(pixels);
}

}  // namespace

CellLook LookOfCell(const Screen& screen, int row, int column, const EgaColours& colours) {
  return Look(screen, screen.PaletteColours(colours), row, column);
}

void LookOfScreen(const Screen& screen, ScreenLooks& looks, const EgaColours& colours) {
  const auto palette = screen.PaletteColours(colours);
  for (int row = 1; row <= Screen::Rows; ++row) {
    for (int column = 1; column <= Screen::Columns; ++column) {
      looks[(row - 1) * Screen::Columns + (column - 1)] = Look(screen, palette, row, column);
    }
  }
}

}  // namespace cantoplex
