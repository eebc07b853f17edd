#pragma once

namespace cantoplex {

struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const PixelRect&) const = default;
};

// Where the 640x350 picture goes in a window's drawable area, in output
// pixels. The picture is first enlarged by whole numbers with the nearest
// pixel, so every pixel becomes the same block, and then, unless the
// picture is shown pixel-exact, smoothly to its final size.
struct WindowLayout {
  int scaleX = 1;  // the whole-number stage: 640 * scaleX by 350 * scaleY
  int scaleY = 1;
  PixelRect picture;  // the final place, centred; black borders around it
};

// Default: the picture has the 4:3 shape it had on a period monitor (each
// pixel 1 wide by 480/350 high) and fills the area as far as that shape
// allows. Pixel-exact: one whole-number scale for both directions and no
// smoothing.
WindowLayout LayoutFor(int outputWidth, int outputHeight, bool pixelExact);

struct WindowSize {
  int width = 0;
  int height = 0;
  bool operator==(const WindowSize&) const = default;
};

// The smallest window that shows every pixel of the picture: the picture
// at scale 1, in the 4:3 shape unless pixel-exact.
WindowSize SmallestWindowSize(bool pixelExact);

// The size a new window opens with: the largest whole multiple of the
// picture that fits into most of the usable part of the desktop.
WindowSize InitialWindowSize(int usableWidth, int usableHeight, bool pixelExact);

}  // namespace cantoplex
