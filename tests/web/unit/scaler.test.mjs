// The frame at the picture's size on the screen: at a whole-number
// enlargement every frame pixel is the same block, and at any other size
// every one-pixel stem carries the same ink, the enlargement, wherever it
// falls on the screen's pixels.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { createScaler } from '../../../web/scaler.js';

const Background = 170;
const Ink = 0;

// A frame of one row height `rows` with one-pixel stems at the given
// columns, grey elsewhere.
function stemFrame(width, rows, stems) {
  const frame = new Uint8ClampedArray(width * rows * 4).fill(Background);
  for (let y = 0; y < rows; ++y) {
    for (const x of stems) frame.fill(Ink, (y * width + x) * 4, (y * width + x) * 4 + 3);
  }
  return frame;
}

function scaled(frame, sourceWidth, sourceHeight, width, height) {
  const output = new Uint8ClampedArray(width * height * 4);
  createScaler(sourceWidth, sourceHeight, width, height).scale(frame, output);
  return output;
}

// How much of a pixel's worth of ink each stem of one output row carries,
// in output pixels: a grey pixel counts by how far it is from the background.
function stemInks(output, width, row) {
  const inks = [];
  let current = null;
  for (let x = 0; x < width; ++x) {
    const ink = (Background - output[(row * width + x) * 4]) / (Background - Ink);
    if (ink > 0) current = (current ?? 0) + ink;
    else if (current !== null) {
      inks.push(current);
      current = null;
    }
  }
  if (current !== null) inks.push(current);
  return inks;
}

test('at whole-number enlargements every frame pixel becomes the same sharp block', () => {
  const frame = new Uint8ClampedArray(4 * 3 * 4);
  for (let i = 0; i < 12; ++i) frame.set([i * 20, 255 - i * 20, i, 255], i * 4);
  for (const [scaleX, scaleY] of [[1, 1], [2, 2], [3, 2]]) {
    const output = scaled(frame, 4, 3, 4 * scaleX, 3 * scaleY);
    for (let y = 0; y < 3 * scaleY; ++y) {
      for (let x = 0; x < 4 * scaleX; ++x) {
        const from = (Math.floor(y / scaleY) * 4 + Math.floor(x / scaleX)) * 4;
        const at = (y * 4 * scaleX + x) * 4;
        assert.deepEqual([...output.subarray(at, at + 4)], [...frame.subarray(from, from + 3), 255], `${x},${y} at ${scaleX}x${scaleY}`);
      }
    }
  }
});

test('every one-pixel stem carries the same ink at the sizes a page gives the picture', async (t) => {
  // Stems at every place a period of the enlargement can put them.
  const stems = Array.from({ length: 40 }, (_, i) => 3 + i * 15);
  const frame = stemFrame(640, 2, stems);
  for (const width of [847, 973, 1327, 1807, 500]) {
    await t.test(`640 pixels across as ${width}`, () => {
      const output = scaled(frame, 640, 2, width, 3);
      for (const row of [0, 2]) {
        const inks = stemInks(output, width, row);
        assert.equal(inks.length, stems.length);
        for (const ink of inks) assert.ok(Math.abs(ink - width / 640) < 0.02, `a stem of ${ink} pixels, not ${width / 640}`);
      }
    });
  }
});

test('a picture of one colour stays that colour, with no seam, at any size', () => {
  const frame = new Uint8ClampedArray(640 * 350 * 4);
  for (let i = 0; i < frame.length; i += 4) frame.set([0, 0, 170, 255], i);
  const output = scaled(frame, 640, 350, 1001, 751);
  for (let i = 0; i < output.length; i += 4) {
    if (output[i] !== 0 || output[i + 1] !== 0 || output[i + 2] !== 170 || output[i + 3] !== 255) {
      assert.fail(`pixel ${i / 4} is ${[...output.subarray(i, i + 4)]}`);
    }
  }
});

test('a changed frame row remakes the output rows it covers, and the output is as if made anew', () => {
  const width = 973;
  const height = 730;
  const frame = new Uint8ClampedArray(640 * 350 * 4);
  for (let i = 0; i < frame.length; i += 4) frame.set([(i / 4) % 256, (i / 1024) % 256, 170, 255], i);
  const scaler = createScaler(640, 350, width, height);
  const output = new Uint8ClampedArray(width * height * 4);
  assert.deepEqual(scaler.scale(frame, output), { top: 0, bottom: height }, 'the first frame makes every row');
  assert.equal(scaler.scale(frame, output), null, 'the same frame again makes none');
  // One row of text (rows 84 to 97 of the frame) changes.
  for (let y = 84; y < 98; ++y) frame.fill(0, (y * 640 + 100) * 4, (y * 640 + 108) * 4);
  const made = scaler.scale(frame, output);
  assert.deepEqual(made, { top: Math.floor((84 * height) / 350), bottom: Math.ceil((98 * height) / 350) });
  assert.deepEqual(output, scaled(frame, 640, 350, width, height));
});
