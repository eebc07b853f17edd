// Share links carry a file whole, and a damaged or oversized link is told
// apart from a good one.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { isShareFragment, readShareFragment, shareFragment } from '../../../web/share.js';

const Largest = 1024 * 1024;
const Tune = new TextEncoder().encode('; This file was created with the\r\n;\r\n 262 ,  20\r\n 32000 ,  20\r\n 294 ,  20\r\n');

test('a file goes through a link byte for byte, in a fragment shorter than the file', async () => {
  const long = new Uint8Array(20 * Tune.length);
  for (let i = 0; i < 20; ++i) long.set(Tune, i * Tune.length);
  for (const [name, bytes] of [['TUNE.SND', Tune], ['SONG 1.SND', long], ['ÉTÉ.SND', Tune]]) {
    const fragment = await shareFragment(name, bytes);
    assert.ok(isShareFragment(fragment));
    assert.match(fragment, /^#[A-Za-z0-9_=&%.+-]+$/, 'only characters a link keeps as they are');
    const file = await readShareFragment(fragment, Largest);
    assert.equal(file.name, name);
    assert.deepEqual(file.bytes, bytes);
    if (bytes === long) assert.ok(fragment.length < bytes.length / 4);
  }
});

test('a link that is not a share link, or is damaged, says so', async () => {
  const good = await shareFragment('TUNE.SND', Tune);
  const cases = [
    ['#file=TUNE.SND', /^Error: the link holds no tune$/],
    ['#z=abc', /^Error: the link holds no tune$/],
    ['#file=TUNE.SND&z=', /^Error: the link holds no tune$/],
    [good.replace(/z=.*/, 'z=not*base64'), /^Error: the link is damaged/],
    [good.slice(0, -6), /^Error: the link is damaged/],
    // 4k + 1 characters is no base64 length at all.
    [good.replace(/z=.*/, `z=${'A'.repeat(4 * 100 + 1)}`), /^Error: the link is damaged/],
  ];
  for (const [fragment, message] of cases) {
    await assert.rejects(readShareFragment(fragment, Largest), message, fragment);
  }
  assert.ok(isShareFragment('#z=abc'), 'a link that lost its name is still a share link');
  assert.equal(isShareFragment('#section-2'), false);
  assert.equal(isShareFragment(''), false);
});

test('a short link that inflates past the largest file is refused without inflating it all', async () => {
  const huge = new Uint8Array(64 * 1024 * 1024).fill(0x20);
  const fragment = await shareFragment('BIG.SND', huge);
  assert.ok(fragment.length < 200 * 1024);
  await assert.rejects(readShareFragment(fragment, Largest), /larger than 1024 KB/);
});
