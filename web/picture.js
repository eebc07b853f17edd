// Where the picture goes in the space the page leaves it, and how large:
// in the 4:3 of the period's monitors as large as the space allows, or with
// sharp pixels, every frame pixel the same whole number of the screen's
// pixels both ways (as the window's --pixel-exact). Either way it is
// centred and lies on whole screen pixels, so that the browser shows the
// view canvas's pixels as they are, without smoothing them again.

const FrameWidth = 640;
const FrameHeight = 350;

// The largest size of the shape across:down that fits.
function fitted(width, height, across, down) {
  let fitWidth = width;
  let fitHeight = Math.round((width * down) / across);
  if (fitHeight > height) {
    fitHeight = height;
    fitWidth = Math.min(width, Math.round((height * across) / down));
  }
  return { width: Math.max(1, fitWidth), height: Math.max(1, fitHeight) };
}

// The picture's size in screen pixels for a space of width x height screen
// pixels; pixels is the setting, 'smooth' or 'exact'. A space too small for
// the frame at scale 1 takes it smaller, in the frame's own shape.
export function pictureSize(width, height, pixels) {
  if (pixels !== 'exact') return fitted(width, height, 4, 3);
  const scale = Math.floor(Math.min(width / FrameWidth, height / FrameHeight));
  if (scale < 1) return fitted(width, height, FrameWidth, FrameHeight);
  return { width: FrameWidth * scale, height: FrameHeight * scale };
}

// Keeps the canvases placed in area (the element whose box is the space)
// and the screen's view at their size in screen pixels.
export function createPicture({ area, canvases, screen, pixels }) {
  function place() {
    const ratio = window.devicePixelRatio || 1;
    const box = area.getBoundingClientRect();
    const spaceWidth = Math.floor(box.width * ratio);
    const spaceHeight = Math.floor(box.height * ratio);
    const size = pictureSize(spaceWidth, spaceHeight, pixels());
    // The area's corner in the document, in screen pixels.
    const areaLeft = (box.left + window.scrollX) * ratio;
    const areaTop = (box.top + window.scrollY) * ratio;
    const left = Math.round(areaLeft + (spaceWidth - size.width) / 2) - areaLeft;
    const top = Math.round(areaTop + (spaceHeight - size.height) / 2) - areaTop;
    for (const canvas of canvases) {
      Object.assign(canvas.style, {
        left: `${left / ratio}px`, top: `${top / ratio}px`,
        width: `${size.width / ratio}px`, height: `${size.height / ratio}px`,
      });
    }
    screen.resizeView(size.width, size.height);
  }

  new ResizeObserver(place).observe(area);
  // A zoom changes the screen pixels of a CSS pixel, sometimes with no
  // change of the area's size in CSS pixels.
  function watchRatio() {
    matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener('change', () => {
      place();
      watchRatio();
    }, { once: true });
  }
  watchRatio();
  return { place };
}
