// The program's screen in the page: the 640x350 frame in its canvas, the
// same frame at the picture's size in the screen's own pixels in the canvas
// over it (scaler.js), and for screen readers the 25 rows of text to read
// whenever they like, with what changed told as it changes
// (announcements.js).

import { createAnnouncer } from './announcements.js';
import { createScaler } from './scaler.js';

// Enough of the latest announcements for a screen reader that reads the
// region again; older ones go.
const KeptAnnouncements = 12;
// The same thing told anew this soon (the note counter of a tune that
// plays) takes the place of what was told before, which may not have been
// read out yet, instead of queueing behind it.
const RetellMs = 1000;

export function createScreen({ canvas, view, textElement, newsElement }) {
  const context = canvas.getContext('2d', { alpha: false });
  const viewContext = view.getContext('2d', { alpha: false });
  const announcer = createAnnouncer();
  let image = null;
  let viewImage = null;
  let scaler = null;
  let frames = 0;
  let firstFrameMs = null;
  let lastFrameMs = null;

  function drawView() {
    if (image === null || scaler === null) return;
    const made = scaler.scale(image.data, viewImage.data);
    if (made !== null) viewContext.putImageData(viewImage, 0, 0, 0, made.top, viewImage.width, made.bottom - made.top);
  }

  function announce({ key, text }) {
    const last = newsElement.lastElementChild;
    const now = performance.now();
    if (last?.announcementKey === key && now - last.toldMs < RetellMs) {
      last.textContent = text;
      last.toldMs = now;
      return;
    }
    const item = document.createElement('p');
    item.textContent = text;
    item.announcementKey = key;
    item.toldMs = now;
    newsElement.append(item);
    while (newsElement.childElementCount > KeptAnnouncements) newsElement.firstElementChild.remove();
  }

  return {
    show(rgba, width, height) {
      if (image === null || image.width !== width || image.height !== height) image = context.createImageData(width, height);
      image.data.set(rgba);
      context.putImageData(image, 0, 0);
      drawView();
      frames += 1;
      lastFrameMs = performance.now();
      firstFrameMs ??= lastFrameMs;
    },
    // The picture's size in the screen's pixels, as the page's layout has
    // made it.
    resizeView(width, height) {
      if (viewImage?.width === width && viewImage.height === height) return;
      view.width = width;
      view.height = height;
      viewImage = viewContext.createImageData(width, height);
      scaler = createScaler(canvas.width, canvas.height, width, height);
      drawView();
    },
    showText(text) {
      textElement.textContent = text;
      for (const announcement of announcer.changes(text)) announce(announcement);
    },
    // For the benchmark: how many frames were drawn, and when the first and
    // the last one, from the start of the page's navigation.
    frames: () => frames,
    firstFrameMs: () => firstFrameMs,
    lastFrameMs: () => lastFrameMs,
  };
}
