#pragma once

#include <functional>
#include <optional>
#include <string>

#include "console/Screen.h"

namespace cantoplex {

// The line editor of prompted input. Shows the line at the cursor as it is
// typed, wrapping at column 80, with a visible cursor: a full inverted cell in
// overwrite mode, its lower half in insert mode.
class LineEditor {
 public:
  // nextKey waits for the next key of the keyboard stream; no value means
  // Ctrl-Break was pressed. beep sounds the editor's refusal.
  LineEditor(Screen& screen, std::function<std::optional<std::string>()> nextKey, std::function<void()> beep);

  // The finished line, with the cursor at column 1 of the row after it; no
  // value when the line was broken off (Ctrl-C or Ctrl-Break), with the
  // cursor right after the typed text.
  std::optional<std::string> ReadLine();

  static constexpr std::size_t MaxLength = 255;

 private:
  enum class Outcome { Editing, Finished, Broken };
  Outcome Apply(const std::string& key);
  Outcome ApplyCharacter(unsigned char c);
  Outcome ApplyExtended(unsigned char scanCode);
  void Type(unsigned char c);
  void InsertBlanks(std::size_t count);
  void Erase(std::size_t from, std::size_t to);
  void MoveTo(std::size_t position);
  std::size_t PreviousWordStart() const;
  std::size_t NextWordStart() const;

  void Redraw();
  void KeepVisible(long linear);
  void ShowCursor();
  void HideCursor();
  void PlaceScreenCursorAfterText();

  Screen& screen_;
  std::function<std::optional<std::string>()> nextKey_;
  std::function<void()> beep_;
  std::string line_;
  std::size_t position_ = 0;
  bool insert_ = false;
  long start_ = 0;  // cell index of the line's first character, row-major from 0
  std::size_t drawnLength_ = 0;
  long cursorCell_ = -1;  // the inverted cell, or -1
  bool cursorLowerHalf_ = false;
};

}  // namespace cantoplex
