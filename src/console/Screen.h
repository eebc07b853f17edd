#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "console/LineShape.h"
#include "console/Palette.h"

namespace cantoplex {

// The display: in mode 9 a 640x350 bitmap of attributes with a 16-entry
// palette and an 80x25 grid of text cells of 8x14 pixels; in mode 0 the same
// grid as plain light grey text on black. Keeps, per cell, the character last
// written there, for text dumps and text-cell hosts.
class Screen {
 public:
  static constexpr int Width = 640;
  static constexpr int Height = 350;
  static constexpr int Columns = 80;
  static constexpr int Rows = 25;
  static constexpr int CellWidth = 8;
  static constexpr int CellHeight = 14;
  static constexpr int WindowRows = 24;  // rows 1 to 24 scroll; row 25 never does

  Screen();

  // The operations of the console, with their checks (error 5 on bad values).
  void SetMode(int mode);
  void Clear();
  void Locate(int row, int column);
  void SetColor(int foreground, int background);
  void PrintItem(std::string_view text, bool lineEnd);  // with the fit check
  // PrintItem with every character drawn as its glyph, control codes too.
  void PrintGlyphs(std::string_view text, bool lineEnd);
  void PrintChars(std::string_view text);  // no fit check; wraps
  int CursorRow() const;
  int CursorColumn() const;
  void DrawLine(double x1, double y1, double x2, double y2, int colour, LineShape shape);
  void SetPixel(double x, double y, int colour);

  // Lower-level pieces the line editor uses.
  void LineBreak();
  void WriteCharacter(std::uint8_t c);  // drawn as its glyph, even a control code
  void DrawCell(int row, int column, std::uint8_t c);
  void InvertCell(int row, int column, bool lowerHalfOnly);
  int RawRow() const { return row_; }
  int RawColumn() const { return column_; }  // 1 to 81
  void SetRawCursor(int row, int column);
  void ScrollWindow();  // rows 1 to 24 up by one text row

  // What the hosts read.
  int Mode() const { return mode_; }
  int Foreground() const { return foreground_; }
  std::uint8_t PaletteEntry(int attribute) const { return palette_[attribute]; }
  std::uint8_t Attribute(int x, int y) const { return pixels_[y * Width + x]; }
  const std::uint8_t* Attributes() const { return pixels_.data(); }
  std::uint8_t CharacterAt(int row, int column) const;  // 32 where nothing was written
  bool CellHoldsCharacter(int row, int column) const;
  std::uint64_t Version() const { return version_; }
  // The 16 palette entries as they look in the given colour set.
  std::array<Rgb, 16> PaletteColours(const EgaColours& look = PcColours()) const;
  void RenderRgb(std::uint8_t* out, const EgaColours& look = PcColours()) const;  // Width * Height * 3 bytes
  void RenderRgba(std::uint8_t* out, const EgaColours& look) const;               // Width * Height * 4, opaque
  std::string TextDump() const;                                                   // 25 UTF-8 lines, trailing blanks cut

  // Character 7 calls this instead of drawing.
  std::function<void()> onBeep;

 private:
  void WriteControlOrGlyph(std::uint8_t c);
  void FitItem(std::size_t length);
  void ClearCells();
  void Touch() { ++version_; }
  static int RoundCoordinate(double value);
  void FillBox(int x1, int y1, int x2, int y2, std::uint8_t colour);
  void PlotLine(int x1, int y1, int x2, int y2, std::uint8_t colour);

  int mode_ = 0;
  int foreground_ = 7;
  int row_ = 1;
  int column_ = 1;
  std::array<std::uint8_t, 16> palette_{};
  std::array<std::uint8_t, Width * Height> pixels_{};
  std::array<std::uint8_t, Columns * Rows> characters_{};
  std::array<bool, Columns * Rows> written_{};
  std::uint64_t version_ = 0;
};

}  // namespace cantoplex
