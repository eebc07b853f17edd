// The picture's size in the space the page leaves it, in screen pixels.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { pictureSize } from '../../../web/picture.js';

test('the picture\'s size for each space and setting', () => {
  const cases = [
    // In 4:3, as large as the space allows, whichever way it is narrower.
    ['a wide space, 4:3', [1512, 987], 'smooth', { width: 1316, height: 987 }],
    ['a tall space, 4:3', [374, 900], 'smooth', { width: 374, height: 281 }],
    ['an exact 4:3 space', [800, 600], 'smooth', { width: 800, height: 600 }],
    // Sharp pixels: the largest whole number both ways, in the frame's shape.
    ['sharp at 1366x768', [958, 652], 'exact', { width: 640, height: 350 }],
    ['sharp at 1920x1080', [1512, 987], 'exact', { width: 1280, height: 700 }],
    ['sharp where the height decides', [2000, 1000], 'exact', { width: 1280, height: 700 }],
    ['sharp on a screen of two pixels to the CSS pixel', [3024, 1974], 'exact', { width: 2560, height: 1400 }],
    // Too small for the frame at scale 1: smaller in the frame's own shape.
    ['sharp on a phone', [374, 500], 'exact', { width: 374, height: 205 }],
    ['a space of nothing', [0, 0], 'smooth', { width: 1, height: 1 }],
  ];
  for (const [what, [width, height], pixels, expected] of cases) {
    assert.deepEqual(pictureSize(width, height, pixels), expected, what);
  }
});
