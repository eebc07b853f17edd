#pragma once

#include <string>

#include "hosts/terminal/CellLook.h"
#include "hosts/terminal/TerminalColours.h"

namespace cantoplex {

// Turns the looks of the screen's cells into what a terminal is sent to
// show them, the grid's top left corner at a place of the terminal (its own
// top left corner unless told otherwise). After the first frame only the
// cells that changed are sent.
class TerminalDisplay {
 public:
  explicit TerminalDisplay(ColourDepth depth) : depth_(depth) {}

  // The next frame is drawn whole, on a cleared terminal: after the terminal
  // was resized, handed back for a while, or showed something else.
  void Invalidate() { valid_ = false; }
  bool Valid() const { return valid_; }
  // Where the grid's top left cell goes, counted from 1; a new place draws
  // the next frame whole.
  void PlaceAt(int row, int column);

  // Escape sequences and UTF-8 text; empty when nothing changed.
  std::string Paint(const ScreenLooks& looks);

 private:
  ColourDepth depth_;
  ScreenLooks shown_{};
  bool valid_ = false;
  int firstRow_ = 1;
  int firstColumn_ = 1;
};

// What a terminal too small for the grid shows instead: a cleared terminal
// and a few short lines saying how big it must be.
std::string TooSmallNotice(int columns, int rows);

}  // namespace cantoplex
