#include "console/private/LineEditor.h"

#include <algorithm>
#include <cctype>

namespace cantoplex {
namespace {

constexpr long Columns = Screen::Columns;
constexpr long WindowCells = Screen::WindowRows * Columns;
constexpr long ScreenCells = Screen::Rows * Columns;

bool IsWordCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// Scan codes of the keys the editor acts on.
// clang-format off
enum Scan : unsigned char {
  ScanHome = 71, ScanUp = 72, ScanLeft = 75, ScanRight = 77, ScanEnd = 79, ScanDown = 80,
  ScanIns = 82, ScanDel = 83, ScanCtrlLeft = 115, ScanCtrlRight = 116, ScanCtrlEnd = 117,
};
// clang-format on

bool IsFunctionKeyScan(unsigned char scan) {
  return (scan >= 59 && scan <= 68) || (scan >= 84 && scan <= 113) || (scan >= 133 && scan <= 140);
}

}  // namespace

LineEditor::LineEditor(Screen& screen, std::function<std::optional<std::string>()> nextKey, std::function<void()> beep)
    : screen_(screen), nextKey_(std::move(nextKey)), beep_(std::move(beep)) {}

std::optional<std::string> LineEditor::ReadLine() {
  // A prompt that ended in the last column puts the line on the next row.
  if (screen_.RawColumn() > Columns) screen_.LineBreak();
  start_ = (screen_.RawRow() - 1) * Columns + (screen_.RawColumn() - 1);
  ShowCursor();
  for (;;) {
    const std::optional<std::string> key = nextKey_();
    Outcome outcome = Outcome::Broken;
    if (key) {
      HideCursor();
      outcome = Apply(*key);
    }
    if (outcome == Outcome::Editing) {
      ShowCursor();
      continue;
    }
    HideCursor();
    PlaceScreenCursorAfterText();
    if (outcome == Outcome::Broken) return std::nullopt;
    screen_.LineBreak();
    return line_;
  }
}

LineEditor::Outcome LineEditor::Apply(const std::string& key) {
  if (key.empty()) return Outcome::Editing;
  if (key[0] == '\0' && key.size() >= 2) return ApplyExtended(static_cast<unsigned char>(key[1]));
  return ApplyCharacter(static_cast<unsigned char>(key[0]));
}

// The keys and their actions as a table, one line each.
// clang-format off
LineEditor::Outcome LineEditor::ApplyCharacter(unsigned char c) {
  switch (c) {
    case 13: return Outcome::Finished;                    // Enter, Ctrl-M
    case 3: return Outcome::Broken;                       // Ctrl-C
    case 10: case 20: return Outcome::Editing;            // Ctrl-J; Ctrl-T (key labels)
    case 7: case 12: beep_(); return Outcome::Editing;    // Ctrl-G, Ctrl-L
    case 8:                                               // Backspace, Ctrl-H
      if (position_ > 0) {
        Erase(position_ - 1, position_);
        --position_;
      }
      return Outcome::Editing;
    case 27: case 21:                                     // Esc, Ctrl-U
      insert_ = false;
      Erase(0, line_.size());
      position_ = 0;
      return Outcome::Editing;
    case 11: insert_ = false; MoveTo(0); return Outcome::Editing;             // Ctrl-K
    case 14: insert_ = false; MoveTo(line_.size()); return Outcome::Editing;  // Ctrl-N
    case 2: insert_ = false; MoveTo(PreviousWordStart()); return Outcome::Editing;  // Ctrl-B
    case 6: insert_ = false; MoveTo(NextWordStart()); return Outcome::Editing;      // Ctrl-F
    case 18: insert_ = !insert_; return Outcome::Editing;                     // Ctrl-R
    case 5:                                                                   // Ctrl-E
      insert_ = false;
      Erase(position_, line_.size());
      return Outcome::Editing;
    case 9: {                                                                 // Tab, Ctrl-I
      const long column = (start_ + static_cast<long>(position_)) % Columns;
      InsertBlanks(static_cast<std::size_t>(8 - column % 8));
      return Outcome::Editing;
    }
    default:
      Type(c);
      return Outcome::Editing;
  }
}
// clang-format on

LineEditor::Outcome LineEditor::ApplyExtended(unsigned char scan) {
  switch (scan) {
    case ScanDel: Erase(position_, std::min(position_ + 1, line_.size())); break;
    case ScanLeft:
      insert_ = false;
      MoveTo(position_ > 0 ? position_ - 1 : 0);
      break;
    case ScanRight:
      insert_ = false;
      MoveTo(std::min(position_ + 1, line_.size()));
      break;
    case ScanHome:
      insert_ = false;
      MoveTo(0);
      break;
    case ScanEnd:
      insert_ = false;
      MoveTo(line_.size());
      break;
    case ScanCtrlLeft:
      insert_ = false;
      MoveTo(PreviousWordStart());
      break;
    case ScanCtrlRight:
      insert_ = false;
      MoveTo(NextWordStart());
      break;
    case ScanIns: insert_ = !insert_; break;
    case ScanCtrlEnd:
      insert_ = false;
      Erase(position_, line_.size());
      break;
    default:
      // Function keys that are not events pass silently; every other key
      // without a character (cursor up and down, Alt combinations) is refused.
      if (!IsFunctionKeyScan(scan)) beep_();
  }
  return Outcome::Editing;
}

void LineEditor::Type(unsigned char c) {
  if (!insert_ && position_ < line_.size()) {
    line_[position_] = static_cast<char>(c);
  } else if (line_.size() >= MaxLength) {
    beep_();
    return;
  } else {
    line_.insert(line_.begin() + static_cast<long>(position_), static_cast<char>(c));
  }
  ++position_;
  Redraw();
}

void LineEditor::InsertBlanks(std::size_t count) {
  if (line_.size() + count > MaxLength) {
    beep_();
    return;
  }
  line_.insert(position_, count, ' ');
  position_ += count;
  Redraw();
}

void LineEditor::Erase(std::size_t from, std::size_t to) {
  if (from >= to) return;
  line_.erase(from, to - from);
  Redraw();
}

void LineEditor::MoveTo(std::size_t position) { position_ = position; }

std::size_t LineEditor::PreviousWordStart() const {
  std::size_t at = position_;
  while (at > 0 && !IsWordCharacter(line_[at - 1])) --at;
  while (at > 0 && IsWordCharacter(line_[at - 1])) --at;
  return at;
}

std::size_t LineEditor::NextWordStart() const {
  std::size_t at = position_;
  while (at < line_.size() && IsWordCharacter(line_[at])) ++at;
  while (at < line_.size() && !IsWordCharacter(line_[at])) ++at;
  return at;
}

// Rewrites the whole line, and blanks what a longer line left behind.
void LineEditor::Redraw() {
  const std::size_t cells = std::max(line_.size(), drawnLength_);
  KeepVisible(start_ + static_cast<long>(std::max(cells, position_ + 1)) - 1);
  for (std::size_t i = 0; i < cells; ++i) {
    const long cell = start_ + static_cast<long>(i);
    if (cell < 0 || cell >= ScreenCells) continue;
    const auto c = i < line_.size() ? static_cast<unsigned char>(line_[i]) : ' ';
    screen_.DrawCell(static_cast<int>(cell / Columns) + 1, static_cast<int>(cell % Columns) + 1, c);
  }
  drawnLength_ = line_.size();
}

// Scrolls the text window until the cell lies inside it. A line that began
// on row 25 stays there; what does not fit on that row is not shown.
void LineEditor::KeepVisible(long linear) {
  while (linear >= WindowCells && start_ < WindowCells) {
    screen_.ScrollWindow();
    start_ -= Columns;
    linear -= Columns;
  }
}

void LineEditor::ShowCursor() {
  const long cell = start_ + static_cast<long>(position_);
  KeepVisible(cell);
  if (cell < 0 || cell >= ScreenCells) return;
  cursorCell_ = cell;
  cursorLowerHalf_ = insert_;
  screen_.InvertCell(static_cast<int>(cell / Columns) + 1, static_cast<int>(cell % Columns) + 1, insert_);
}

void LineEditor::HideCursor() {
  if (cursorCell_ < 0) return;
  screen_.InvertCell(static_cast<int>(cursorCell_ / Columns) + 1, static_cast<int>(cursorCell_ % Columns) + 1,
                     cursorLowerHalf_);
  cursorCell_ = -1;
}

// The cursor goes where the next character after the text would be written,
// in column 81 form when the text ends in the last column.
void LineEditor::PlaceScreenCursorAfterText() {
  const long end = start_ + static_cast<long>(line_.size());
  if (!line_.empty() && end % Columns == 0) {
    screen_.SetRawCursor(static_cast<int>((end - 1) / Columns) + 1, static_cast<int>(Columns) + 1);
  } else {
    screen_.SetRawCursor(static_cast<int>(end / Columns) + 1, static_cast<int>(end % Columns) + 1);
  }
  if (screen_.RawRow() > Screen::Rows) screen_.SetRawCursor(Screen::Rows, static_cast<int>(Columns) + 1);
}

}  // namespace cantoplex
