// What a screen reader is told, read from the browser's accessibility tree:
// short announcements of what changed (each letter typed, a new prompt, the
// Editor's note and field as the selection moves), and the whole screen's
// text to read on demand, not read out at every change.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { openProgram, pressStep, BrowserEngines, forEachEngine } from './support/browser.mjs';

// The announcements in the live region, oldest first, as the accessibility
// tree has them.
async function announcements(page) {
  const snapshot = await page.locator('#screen-news').ariaSnapshot();
  return snapshot.split('\n').map((line) => /^- paragraph: (.*)$/.exec(line)?.[1]).filter((text) => text !== undefined)
    .map((text) => (text.startsWith('"') ? JSON.parse(text) : text));
}

// The announcements that steps bring, each step settled before the next:
// the region is emptied first, as a screen reader has read it.
async function toldBy(page, steps) {
  await page.evaluate(() => document.getElementById('screen-news').replaceChildren());
  for (const step of steps) await pressStep(page, step);
  return announcements(page);
}

forEachEngine(BrowserEngines, (site) => {
  test('four letters typed make four short announcements, each the letter typed', async () => {
    const profile = await site.newProfile();
    const page = await openProgram(profile, site.url);
    assert.equal(await page.locator('#screen-news').getAttribute('aria-live'), 'polite');
    assert.equal(await page.locator('#screen-text').getAttribute('aria-live'), null, 'the whole copy is not live');
    assert.deepEqual(await toldBy(page, [{ type: '1' }, { key: 'Enter' }]), ['1', 'File name to write to?']);
    assert.deepEqual(await toldBy(page, [{ type: 'T' }, { type: 'U' }, { type: 'N' }, { type: 'E' }]), ['T', 'U', 'N', 'E']);
    assert.deepEqual(await toldBy(page, [{ key: 'Backspace' }]), ['deleted E']);
    // The whole screen stays there to be read, with the name as typed so far.
    assert.match(await page.locator('#screen-text').textContent(), /File name to write to\? TUN\n/);
    assert.deepEqual(await toldBy(page, [{ type: 'E' }, { key: 'Enter' }, { type: 'q' }]),
      ['E', 'File:TUNE.SND', 'Awaiting input:', 'Curent Note: 2']);
    await profile.close();
  });

  test('the Editor tells the note and the field as the selection moves', async () => {
    const profile = await site.newProfile();
    const page = await openProgram(profile, site.url);
    for (const step of [{ type: '1' }, { key: 'Enter' }, { type: 'TUNE' }, { key: 'Enter' }, { type: 'qwz' }]) await pressStep(page, step);
    const opened = await toldBy(page, [{ type: '3' }, { key: 'Enter' }, { type: 'TUNE' }, { key: 'Enter' }]);
    assert.deepEqual(opened.slice(-2), ['Frequency, Duration, Note #', 'note 1: frequency 262, duration 20; frequency selected']);
    assert.deepEqual(await toldBy(page, [{ key: 'KP2' }]), ['note 2: frequency 294, duration 20; frequency selected']);
    assert.deepEqual(await toldBy(page, [{ key: 'KP6' }]), ['duration of note 2 selected: 20']);
    assert.deepEqual(await toldBy(page, [{ key: 'KP8' }]), ['note 1: frequency 262, duration 20; duration selected']);
    assert.deepEqual(await toldBy(page, [{ key: 'Enter' }, { type: '4' }]), ['new duration of note 1?', '4']);
    await profile.close();
  });
});
