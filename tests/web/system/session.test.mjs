// The page runs the same program as every other host: a key session typed
// into the page leaves the same pictures, the same screen text (as a screen
// reader is given it) and the same file as the same session through the
// script host.

import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import {
  accessibleScreenText, canvasFrame, differingPixels, keepPicture, openProgram, pngFrame, pressStep,
  settle, startBrowser,
} from './support/browser.mjs';
import { runScriptHost } from './support/scriptHost.mjs';

// Record a tune with an octave change and a longer note, open it in the
// Editor, move to the third note's duration, change it and save.
const Session = [
  { type: '1' }, { key: 'Enter' }, { type: 'TUNE' }, { key: 'Enter' },
  { screen: 'recording' },
  { type: 'q2w' }, { key: 'F2' }, { type: 'e3' }, { key: 'F4' }, { type: 'rp' }, { type: 'z' },
  { type: '3' }, { key: 'Enter' }, { type: 'TUNE' }, { key: 'Enter' },
  { key: 'KP2' }, { key: 'KP2' }, { key: 'KP6' },
  { screen: 'editor' },
  { key: 'Enter' }, { type: '44' }, { key: 'Enter' }, { type: 's' },
  { screen: 'saved' },
];

let site;
let script;

before(async () => {
  site = await startBrowser();
  script = runScriptHost(Session);
});

after(async () => {
  await site?.close();
  script?.remove();
});

test('the page shows what the script host shows and writes the same file', async () => {
  const profile = await site.newProfile();
  const page = await openProgram(profile, site.url);
  for (const step of Session) {
    if (!step.screen) {
      await pressStep(page, step);
      continue;
    }
    const expected = await pngFrame(page, script.read(`${step.screen}.png`));
    const differing = differingPixels(await canvasFrame(page), expected);
    if (differing > 0) {
      script.keep = true;
      assert.fail(`${differing} pixels differ at "${step.screen}"; the page showed ${await keepPicture(page, step.screen)}, ` +
                  `the script host ${script.folder}/${step.screen}.png`);
    }
    const spoken = await accessibleScreenText(page);
    assert.equal(spoken.live, 'polite');
    assert.equal(spoken.text, script.read(`${step.screen}.txt`).toString('utf8'), `the text at "${step.screen}"`);
  }

  const [download] = await Promise.all([
    page.waitForEvent('download'),
    page.locator('#files a[download="TUNE.SND"]').click(),
  ]);
  const stream = await download.createReadStream();
  const chunks = [];
  for await (const chunk of stream) chunks.push(chunk);
  assert.deepEqual(Buffer.concat(chunks), script.read('TUNE.SND'));
  assert.deepEqual(page.problems, []);
  await profile.close();
});

test('a reload keeps the file, and the program finds it', async () => {
  const profile = await site.newProfile();
  const page = await openProgram(profile, site.url);
  for (const step of Session.slice(0, 11)) if (!step.screen) await pressStep(page, step);
  await page.reload();
  await settle(page);
  assert.deepEqual(await page.locator('#files .name').allTextContents(), ['TUNE.SND']);
  for (const step of [{ type: '3' }, { key: 'Enter' }, { type: 'tune' }, { key: 'Enter' }]) await pressStep(page, step);
  const text = await page.locator('#screen-text').textContent();
  assert.match(text, / 262 +│20 +│ 1\n/, 'the first note in the Editor');
  await profile.close();
});
