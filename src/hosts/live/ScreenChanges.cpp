/*
 * Compares the screen's version with the one last shown; until the first Shown, any version of an
 * attached screen counts as changed.
 */
#include "hosts/live/ScreenChanges.h"

#include "console/Screen.h"

namespace cantoplex {

bool ScreenChanges::Changed() const {
  return screen_ != nullptr && (!shownOnce_ || screen_->Version() != shownVersion_);
}

void ScreenChanges::Shown() {
  if (screen_ == nullptr) return;
  shownVersion_ = screen_->Version();
  shownOnce_ = true;
  repaint_ = false;
}

}  // namespace cantoplex
