// The program's 640x350 frame at the size the picture has on the screen,
// in the screen's own pixels. Each of them takes the colours of the frame's
// pixels it covers, in proportion to the area it covers of each: a
// one-pixel stem of the font comes out as wide as every other one (its ink
// is exactly the enlargement), sharp where its edges meet the screen's
// pixels and one shade softer where they do not. At a whole-number
// enlargement that is exactly the nearest pixel, every block alike.

// One direction's taps: for each output pixel, the first frame pixel it
// covers, how many it covers and the share of each. In units where a frame
// pixel is outputLength long and an output pixel sourceLength, every edge
// lies on a whole number, so the shares are exact.
function tapsFor(sourceLength, outputLength) {
  const most = Math.ceil(sourceLength / outputLength) + 1;
  const first = new Int32Array(outputLength);
  const count = new Uint8Array(outputLength);
  const shares = new Float32Array(outputLength * most);
  for (let j = 0; j < outputLength; ++j) {
    const from = j * sourceLength;
    const to = from + sourceLength;
    let i = Math.floor(from / outputLength);
    first[j] = i;
    let n = 0;
    for (; i * outputLength < to && i < sourceLength; ++i) {
      const covered = Math.min(to, (i + 1) * outputLength) - Math.max(from, i * outputLength);
      shares[j * most + n] = covered / sourceLength;
      ++n;
    }
    count[j] = n;
  }
  return { first, count, shares, most };
}

// Mixes pixels of bytes (RGBA) into out at outAt: the n pixels from `at`,
// `step` bytes apart, by the shares from `shareAt`, rounded to the nearest.
function mix(bytes, at, step, n, shares, shareAt, out, outAt) {
  let r = 0;
  let g = 0;
  let b = 0;
  for (let k = 0; k < n; ++k, at += step) {
    const share = shares[shareAt + k];
    r += bytes[at] * share;
    g += bytes[at + 1] * share;
    b += bytes[at + 2] * share;
  }
  out[outAt] = r + 0.5;
  out[outAt + 1] = g + 0.5;
  out[outAt + 2] = b + 0.5;
  out[outAt + 3] = 255;
}

// A scaler from frames of sourceWidth x sourceHeight RGBA bytes to an
// output of width x height RGBA bytes (an ImageData's data). Only the rows
// of the output whose frame rows changed since the last frame are made
// again: a typed key changes one row of text.
export function createScaler(sourceWidth, sourceHeight, width, height) {
  const across = tapsFor(sourceWidth, width);
  const down = tapsFor(sourceHeight, height);
  // Every frame row enlarged across, as bytes and as whole pixels.
  const rows = new Uint8Array(sourceHeight * width * 4);
  const rowPixels = new Uint32Array(rows.buffer);
  // The frame the rows were made from, to see which rows changed.
  const last = new Uint32Array(sourceWidth * sourceHeight);
  const changed = new Uint8Array(sourceHeight);
  let fresh = true;

  function findChanged(frame) {
    const pixels = new Uint32Array(frame.buffer, frame.byteOffset, sourceWidth * sourceHeight);
    let any = false;
    for (let y = 0; y < sourceHeight; ++y) {
      const from = y * sourceWidth;
      let same = !fresh;
      for (let x = from; same && x < from + sourceWidth; ++x) same = pixels[x] === last[x];
      changed[y] = same ? 0 : 1;
      if (!same) {
        last.set(pixels.subarray(from, from + sourceWidth), from);
        any = true;
      }
    }
    fresh = false;
    return any;
  }

  function scaleRow(frame, pixels, y) {
    const { first, count, shares, most } = across;
    const rowStart = y * sourceWidth;
    const out = y * width;
    for (let j = 0; j < width; ++j) {
      // Most output pixels lie inside one frame pixel.
      if (count[j] === 1) rowPixels[out + j] = pixels[rowStart + first[j]] | 0xff000000;
      else mix(frame, (rowStart + first[j]) * 4, 4, count[j], shares, j * most, rows, (out + j) * 4);
    }
  }

  // An output row is the rows it covers in the same shares all along, alpha
  // included (the shares add up to one). The output rows made, as
  // { top, bottom } (bottom past the last).
  function scaleDown(output, output32) {
    const { first, count, shares, most } = down;
    const rowBytes = width * 4;
    const made = { top: height, bottom: 0 };
    for (let i = 0; i < height; ++i) {
      const top = first[i];
      const n = count[i];
      let dirty = false;
      for (let k = 0; k < n; ++k) dirty ||= changed[top + k] === 1;
      if (!dirty) continue;
      made.top = Math.min(made.top, i);
      made.bottom = i + 1;
      if (n === 1) {
        output32.set(rowPixels.subarray(top * width, (top + 1) * width), i * width);
        continue;
      }
      const out = i * rowBytes;
      const from = top * rowBytes;
      if (n === 2) {
        const upper = shares[i * most];
        const lower = shares[i * most + 1];
        for (let b = 0; b < rowBytes; ++b) output[out + b] = rows[from + b] * upper + rows[from + rowBytes + b] * lower + 0.5;
        continue;
      }
      for (let b = 0; b < rowBytes; ++b) {
        let sum = 0;
        for (let k = 0; k < n; ++k) sum += rows[from + k * rowBytes + b] * shares[i * most + k];
        output[out + b] = sum + 0.5;
      }
    }
    return made;
  }

  return {
    width,
    height,
    // Brings output up to date with frame: the rows of it made again, as
    // { top, bottom }, or null when nothing changed.
    scale(frame, output) {
      if (!findChanged(frame)) return null;
      const pixels = new Uint32Array(frame.buffer, frame.byteOffset, sourceWidth * sourceHeight);
      for (let y = 0; y < sourceHeight; ++y) if (changed[y]) scaleRow(frame, pixels, y);
      // Written as plain bytes, rounded here: faster than the clamped ones.
      const bytes = new Uint8Array(output.buffer, output.byteOffset, width * height * 4);
      return scaleDown(bytes, new Uint32Array(output.buffer, output.byteOffset, width * height));
    },
  };
}
