/*
 * Keeps the screen as three buffers: an attribute for each pixel, the character in each cell, and
 * whether that cell was written. Printed text ends up in DrawCell, which updates all three, while
 * lines, boxes and single pixels change the bitmap alone. Colours are looked up only on rendering,
 * so a new palette entry recolours what is already drawn. A cursor column past the last one means
 * a line break is still due, which the next character carries out.
 */
#include "console/Screen.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "console/Cp437.h"
#include "console/Errors.h"
#include "console/Font.h"

namespace cantoplex {
namespace {

constexpr int TextModeForeground = 7;
constexpr int GraphicsModeForeground = 15;
constexpr double CoordinateLimit = 1.0e6;  // far outside the bitmap, still cheap to walk

void CheckRange(int value, int low, int high) {
  if (value < low || value > high) Raise(ErrorNumber::IllegalFunctionCall);
}

// Each attribute in its colour, red, green and blue, and in a frame of four
// bytes a pixel an opaque alpha after them.
template <int BytesPerPixel>
void RenderPixels(const std::uint8_t* attributes, std::size_t count, const std::array<Rgb, 16>& colours,
                  std::uint8_t* out) {
  for (const std::uint8_t* end = attributes + count; attributes != end; ++attributes) {
    const Rgb& c = colours[*attributes & 15];
    *out++ = c.r;
    *out++ = c.g;
    *out++ = c.b;
    if constexpr (BytesPerPixel == 4) *out++ = 0xFF;
  }
}

}  // namespace

Screen::Screen() {
  palette_ = DefaultPalette;
  ClearCells();
}

void Screen::SetMode(int mode) {
  if (mode != 0 && mode != 9) Raise(ErrorNumber::IllegalFunctionCall);
  // Setting the current mode again keeps the picture, the palette and the cursor.
  if (mode == mode_) return;
  mode_ = mode;
  palette_ = DefaultPalette;
  foreground_ = mode == 9 ? GraphicsModeForeground : TextModeForeground;
  Clear();
}

void Screen::ClearCells() {
  pixels_.fill(0);
  characters_.fill(' ');
  // A cleared cell and a printed blank both hold ' '; only this flag tells them apart.
  written_.fill(false);
}

void Screen::Clear() {
  ClearCells();
  row_ = 1;
  column_ = 1;
  Touch();
}

void Screen::Locate(int row, int column) {
  CheckRange(row, 1, Rows);
  CheckRange(column, 1, Columns);
  row_ = row;
  column_ = column;
}

// Unlike Locate it checks nothing and accepts a column past the edge. The row must lie on the
// screen before the next character, since DrawCell indexes the buffers with it.
void Screen::SetRawCursor(int row, int column) {
  row_ = row;
  column_ = column;
}

void Screen::SetColor(int foreground, int background) {
  if (mode_ != 9) Raise(ErrorNumber::IllegalFunctionCall);
  CheckRange(foreground, 0, 15);
  CheckRange(background, 0, 63);
  foreground_ = foreground;
  // Only the background sits in the palette and changes the picture at once; a new foreground
  // affects later drawing only.
  if (palette_[0] != background) {
    palette_[0] = static_cast<std::uint8_t>(background);
    Touch();
  }
}

// Reports a line break still due as if it were done: after a character in the last column of row 1
// the cursor reads row 2, column 1, though row_ is still 1. On the window's last row it stays
// there, as the break will scroll.
int Screen::CursorRow() const {
  if (column_ <= Columns) return row_;
  return row_ >= WindowRows ? WindowRows : row_ + 1;
}

int Screen::CursorColumn() const { return column_ <= Columns ? column_ : 1; }

// An item that does not fit on the rest of the row starts on the next.
void Screen::FitItem(std::size_t length) {
  // At column 75 there is room for 6 characters, and 7 start a new row. From column 1 an item too
  // long for a row is not moved but wraps as it is written.
  if (column_ > 1 && static_cast<long>(length) > 81 - column_) LineBreak();
}

void Screen::PrintItem(std::string_view text, bool lineEnd) {
  FitItem(text.size());
  PrintChars(text);
  if (lineEnd) LineBreak();
}

void Screen::PrintGlyphs(std::string_view text, bool lineEnd) {
  FitItem(text.size());
  // Control codes are drawn as glyphs here, not carried out.
  for (const char c : text) WriteCharacter(static_cast<std::uint8_t>(c));
  if (lineEnd) LineBreak();
}

void Screen::PrintChars(std::string_view text) {
  for (const char c : text) WriteControlOrGlyph(static_cast<std::uint8_t>(c));
}

void Screen::WriteControlOrGlyph(std::uint8_t c) {
  switch (c) {
    case 7:
      if (onBeep) onBeep();
      return;
    // Writes real blanks over the cells, at least one: from column 9 it goes on to 17.
    case 9: do { WriteCharacter(' ');
      } while ((column_ - 1) % 8 != 0);
      return;
    case 10:
    // Each of the two is a full line break, so 13 followed by 10 moves down two rows.
    case 13: LineBreak(); return;
    case 11:
      row_ = 1;
      column_ = 1;
      return;
    case 12: Clear(); return;
    case 28:  // right, on to the next row from the last column
      if (column_ < Columns) {
        ++column_;
      } else if (row_ < WindowRows) {
        ++row_;
        column_ = 1;
      }
      return;
    case 29: {  // left, back to the previous row from the first column
      // A cursor past the edge counts as in the last column, so it moves to the one before.
      const int column = std::min(column_, Columns);
      if (column > 1) {
        column_ = column - 1;
      } else if (row_ > 1 && row_ <= WindowRows) {
        --row_;
        column_ = Columns;
      }
      return;
    }
    case 30:  // up, stopping at the top of the text window
      if (row_ > WindowRows)
        row_ = WindowRows;
      else if (row_ > 1)
        --row_;
      column_ = std::min(column_, Columns);
      return;
    case 31:  // down, stopping at the bottom of the text window
      if (row_ < WindowRows) ++row_;
      column_ = std::min(column_, Columns);
      return;
    default: WriteCharacter(c);
  }
}

void Screen::WriteCharacter(std::uint8_t c) {
  // Breaking only now lets a row be filled to its last column without scrolling the window.
  if (column_ > Columns) LineBreak();
  DrawCell(row_, column_, c);
  ++column_;
}

void Screen::DrawCell(int row, int column, std::uint8_t c) {
  const int cell = (row - 1) * Columns + (column - 1);
  characters_[cell] = c;
  written_[cell] = true;
  const auto ink = static_cast<std::uint8_t>(foreground_);
  std::uint8_t* base = &pixels_[(row - 1) * CellHeight * Width + (column - 1) * CellWidth];
  for (int y = 0; y < CellHeight; ++y) {
    const std::uint8_t bits = GlyphRows[c][y];
    std::uint8_t* line = base + y * Width;
    // Unset bits write attribute 0, so the old contents of the cell vanish completely.
    for (int x = 0; x < CellWidth; ++x) line[x] = (bits & (0x80 >> x)) ? ink : 0;
  }
  Touch();
}

// Works by XOR, so a second call with the same foreground restores the cell; the foreground must
// not change in between. With foreground 0 nothing changes. The stored character is left alone.
void Screen::InvertCell(int row, int column, bool lowerHalfOnly) {
  const auto ink = static_cast<std::uint8_t>(foreground_);
  std::uint8_t* base = &pixels_[(row - 1) * CellHeight * Width + (column - 1) * CellWidth];
  for (int y = lowerHalfOnly ? CellHeight / 2 : 0; y < CellHeight; ++y) {
    for (int x = 0; x < CellWidth; ++x) base[y * Width + x] ^= ink;
  }
  Touch();
}

void Screen::LineBreak() {
  // A cursor below the text window also scrolls it and comes back to its last row.
  if (row_ >= WindowRows) {
    ScrollWindow();
    row_ = WindowRows;
  } else {
    ++row_;
  }
  column_ = 1;
}

void Screen::ScrollWindow() {
  constexpr int RowBytes = CellHeight * Width;
  // Rows below the window are not moved. The ranges overlap, hence memmove.
  std::memmove(pixels_.data(), pixels_.data() + RowBytes, (WindowRows - 1) * RowBytes);
  std::memset(pixels_.data() + (WindowRows - 1) * RowBytes, 0, RowBytes);
  std::memmove(characters_.data(), characters_.data() + Columns, (WindowRows - 1) * Columns);
  std::memset(characters_.data() + (WindowRows - 1) * Columns, ' ', Columns);
  std::move(written_.begin() + Columns, written_.begin() + WindowRows * Columns, written_.begin());
  std::fill(written_.begin() + (WindowRows - 1) * Columns, written_.begin() + WindowRows * Columns, false);
  Touch();
}

int Screen::RoundCoordinate(double value) {
  // NaN would pass through the clamp, and converting it to int is undefined.
  if (std::isnan(value)) Raise(ErrorNumber::IllegalFunctionCall);
  const double clamped = std::clamp(value, -CoordinateLimit, CoordinateLimit);
  // In the default rounding mode halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
  return static_cast<int>(std::nearbyint(clamped));
}

void Screen::DrawLine(double x1, double y1, double x2, double y2, int colour, LineShape shape) {
  if (mode_ != 9) Raise(ErrorNumber::IllegalFunctionCall);
  CheckRange(colour, 0, 15);
  const int ax = RoundCoordinate(x1), ay = RoundCoordinate(y1);
  const int bx = RoundCoordinate(x2), by = RoundCoordinate(y2);
  if (shape == LineShape::FilledBox) {
    FillBox(ax, ay, bx, by, static_cast<std::uint8_t>(colour));
  } else {
    PlotLine(ax, ay, bx, by, static_cast<std::uint8_t>(colour));
  }
  Touch();
}

void Screen::FillBox(int x1, int y1, int x2, int y2, std::uint8_t colour) {
  // The corners may come in any order. A box wholly outside ends up reversed: x from -10 to -5
  // gives left 0 and right -5, and nothing is drawn.
  const int left = std::max(std::min(x1, x2), 0), right = std::min(std::max(x1, x2), Width - 1);
  const int top = std::max(std::min(y1, y2), 0), bottom = std::min(std::max(y1, y2), Height - 1);
  if (left > right || top > bottom) return;
  for (int y = top; y <= bottom; ++y) {
    std::memset(&pixels_[y * Width + left], colour, static_cast<std::size_t>(right - left + 1));
  }
}

void Screen::PlotLine(int x1, int y1, int x2, int y2, std::uint8_t colour) {
  // Level and upright lines, and single points, are boxes one pixel thick, which are clipped
  // instead of walked.
  if (x1 == x2 || y1 == y2) {
    FillBox(x1, y1, x2, y2, colour);
    return;
  }
  // Bresenham, both end points included; points outside are skipped.
  const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int error = dx + dy;
  for (;;) {
    if (x1 >= 0 && x1 < Width && y1 >= 0 && y1 < Height) pixels_[y1 * Width + x1] = colour;
    if (x1 == x2 && y1 == y2) break;
    // Both tests use the error from before either step, so one pass can move diagonally. From
    // (0,0) to (4,2) the error starts at 2 and the points are (0,0), (1,1), (2,1), (3,2) and
    // (4,2).
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x1 += sx;
    }
    if (twice <= dx) {
      error += dx;
      y1 += sy;
    }
  }
}

void Screen::SetPixel(double x, double y, int colour) {
  if (mode_ != 9) Raise(ErrorNumber::IllegalFunctionCall);
  CheckRange(colour, 0, 15);
  const int px = RoundCoordinate(x), py = RoundCoordinate(y);
  if (px < 0 || px >= Width || py < 0 || py >= Height) return;
  pixels_[py * Width + px] = static_cast<std::uint8_t>(colour);
  Touch();
}

std::uint8_t Screen::CharacterAt(int row, int column) const { return characters_[(row - 1) * Columns + (column - 1)]; }

bool Screen::CellHoldsCharacter(int row, int column) const { return written_[(row - 1) * Columns + (column - 1)]; }

std::array<Rgb, 16> Screen::PaletteColours(const EgaColours& look) const {
  std::array<Rgb, 16> colours;
  // The mask keeps the index within the 64 colours.
  for (int i = 0; i < 16; ++i) colours[i] = look[palette_[i] & 63];
  return colours;
}

// The caller provides three bytes for each pixel of the bitmap; RenderRgba needs four.
void Screen::RenderRgb(std::uint8_t* out, const EgaColours& look) const {
  RenderPixels<3>(pixels_.data(), pixels_.size(), PaletteColours(look), out);
}

void Screen::RenderRgba(std::uint8_t* out, const EgaColours& look) const {
  RenderPixels<4>(pixels_.data(), pixels_.size(), PaletteColours(look), out);
}

std::string Screen::TextDump() const {
  std::string dump;
  for (int row = 1; row <= Rows; ++row) {
    std::string line;
    for (int column = 1; column <= Columns; ++column) line += static_cast<char>(CharacterAt(row, column));
    // For a blank row the search gives npos, and adding 1 makes 0, so the line is emptied but
    // still gets its line end.
    line.erase(line.find_last_not_of(' ') + 1);
    dump += Cp437ToUtf8(line);
    dump += '\n';
  }
  return dump;
}

}  // namespace cantoplex
