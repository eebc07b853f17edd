// The program's screen in the page: the 640x350 frame in the canvas, and
// its 25 rows of text in a region that screen readers read out when it
// changes.

export function createScreen(canvas, textElement) {
  const context = canvas.getContext('2d', { alpha: false });
  let image = null;
  let frames = 0;
  let firstFrameMs = null;
  let lastFrameMs = null;
  return {
    show(rgba, width, height) {
      if (image === null || image.width !== width || image.height !== height) image = context.createImageData(width, height);
      image.data.set(rgba);
      context.putImageData(image, 0, 0);
      frames += 1;
      lastFrameMs = performance.now();
      firstFrameMs ??= lastFrameMs;
    },
    showText(text) {
      textElement.textContent = text;
    },
    // For the benchmark: how many frames were drawn, and when the first and
    // the last one, from the start of the page's navigation.
    frames: () => frames,
    firstFrameMs: () => firstFrameMs,
    lastFrameMs: () => lastFrameMs,
  };
}
