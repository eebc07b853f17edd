#pragma once

#include <cstdint>

namespace cantoplex {

class Screen;

// Whether a display shows the screen as it stands: the program's frames
// are counted by the screen's version, and a display that lost its picture
// (exposed, resized, handed back for a while) asks to be painted whole.
class ScreenChanges {
 public:
  void Attach(const Screen& screen) { screen_ = &screen; }
  const Screen* Attached() const { return screen_; }

  void WantRepaint() { repaint_ = true; }
  bool RepaintWanted() const { return repaint_; }
  // The screen holds a frame the display has not shown yet.
  bool Changed() const;
  // Anything to draw at all: a new frame or a repaint.
  bool Pending() const { return screen_ != nullptr && (repaint_ || Changed()); }

  // The display now shows the screen as it stands, whole.
  void Shown();

 private:
  const Screen* screen_ = nullptr;
  std::uint64_t shownVersion_ = 0;
  bool shownOnce_ = false;
  bool repaint_ = true;
};

}  // namespace cantoplex
