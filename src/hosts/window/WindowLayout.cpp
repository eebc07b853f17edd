#include "hosts/window/WindowLayout.h"

#include <algorithm>

#include "console/Screen.h"

namespace cantoplex {
namespace {

// The height of the picture on a 4:3 monitor, for a width of 640.
constexpr int PeriodHeight = 480;

PixelRect Centred(int outputWidth, int outputHeight, int width, int height) {
  return {(outputWidth - width) / 2, (outputHeight - height) / 2, width, height};
}

}  // namespace

WindowLayout LayoutFor(int outputWidth, int outputHeight, bool pixelExact) {
  WindowLayout layout;
  if (pixelExact) {
    const int scale = std::max(1, std::min(outputWidth / Screen::Width, outputHeight / Screen::Height));
    layout.scaleX = layout.scaleY = scale;
    layout.picture = Centred(outputWidth, outputHeight, Screen::Width * scale, Screen::Height * scale);
    return layout;
  }
  // The widest 4:3 box that fits, rounded to the nearest pixel.
  int width = outputWidth;
  int height = (outputWidth * 3 + 2) / 4;
  if (height > outputHeight) {
    height = outputHeight;
    width = std::min(outputWidth, (outputHeight * 4 + 1) / 3);
  }
  // Each direction takes its own whole multiple, so the smooth stage only
  // ever stretches by less than one more pixel per picture pixel.
  layout.scaleX = std::max(1, width / Screen::Width);
  layout.scaleY = std::max(1, height / Screen::Height);
  layout.picture = Centred(outputWidth, outputHeight, width, height);
  return layout;
}

WindowSize SmallestWindowSize(bool pixelExact) { return {Screen::Width, pixelExact ? Screen::Height : PeriodHeight}; }

WindowSize InitialWindowSize(int usableWidth, int usableHeight, bool pixelExact) {
  const int pictureHeight = SmallestWindowSize(pixelExact).height;
  // A twentieth of the desktop is left for the window's title bar.
  const int scale =
      std::max(1, std::min(usableWidth * 19 / 20 / Screen::Width, usableHeight * 19 / 20 / pictureHeight));
  return {Screen::Width * scale, pictureHeight * scale};
}

}  // namespace cantoplex
