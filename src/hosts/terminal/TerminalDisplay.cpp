#include "hosts/terminal/TerminalDisplay.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "console/Cp437.h"

namespace cantoplex {
namespace {

constexpr char ResetAndClear[] = "\x1b[0m\x1b[H\x1b[2J";

void MoveTo(std::string& out, int row, int column) {
  out += "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

std::string Rendition(const CellLook& look, ColourDepth depth) {
  return "\x1b[0;" + ColourParameters(look.foreground, look.background, depth) + (look.underline ? ";4m" : "m");
}

// A blank shows only its background: the foreground sent last may stay.
bool LooksAlike(const CellLook& wanted, const CellLook& sent) {
  if (wanted.background != sent.background || wanted.underline != sent.underline) return false;
  return wanted.foreground == sent.foreground || (wanted.glyph == U' ' && !wanted.underline);
}

}  // namespace

void TerminalDisplay::PlaceAt(int row, int column) {
  if (row == firstRow_ && column == firstColumn_) return;
  firstRow_ = row;
  firstColumn_ = column;
  valid_ = false;
}

std::string TerminalDisplay::Paint(const ScreenLooks& looks) {
  std::string out;
  if (!valid_) out += ResetAndClear;
  // Where the terminal's cursor stands (0 when unknown) and the rendition last
  // sent, so that a run of cells on a row in the same colours is sent as text.
  int cursorRow = 0;
  int cursorColumn = 0;
  std::optional<CellLook> sent;
  for (int row = 1; row <= Screen::Rows; ++row) {
    for (int column = 1; column <= Screen::Columns; ++column) {
      const std::size_t at = static_cast<std::size_t>((row - 1) * Screen::Columns + (column - 1));
      const CellLook& look = looks[at];
      if (valid_ && look == shown_[at]) continue;
      if (cursorRow != row || cursorColumn != column) MoveTo(out, firstRow_ + row - 1, firstColumn_ + column - 1);
      if (!sent || !LooksAlike(look, *sent)) {
        out += Rendition(look, depth_);
        sent = look;
      }
      AppendUtf8(out, look.glyph);
      // A terminal may take a picture outside ASCII as wide, and the last
      // column leaves the cursor waiting to wrap: place it anew after either.
      const bool known = look.glyph < 0x80 && column < Screen::Columns;
      cursorRow = known ? row : 0;
      cursorColumn = known ? column + 1 : 0;
    }
  }
  if (sent) out += "\x1b[0m";
  shown_ = looks;
  valid_ = true;
  return out;
}

std::string TooSmallNotice(int columns, int rows) {
  const std::vector<std::string> lines{
      "The terminal is too small.",
      "It needs " + std::to_string(Screen::Columns) + " columns and " + std::to_string(Screen::Rows) + " rows;",
      "it has " + std::to_string(columns) + " and " + std::to_string(rows) + ".",
      "Make it larger to go on.",
  };
  std::string out = ResetAndClear;
  for (std::size_t i = 0; i < lines.size() && static_cast<int>(i) < rows; ++i) {
    MoveTo(out, static_cast<int>(i) + 1, 1);
    out += lines[i].substr(0, static_cast<std::size_t>(std::max(columns, 0)));
  }
  return out;
}

}  // namespace cantoplex
