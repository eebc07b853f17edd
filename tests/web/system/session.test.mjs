// The page runs the same program as every other host: a key session typed
// into the page leaves the same pictures, the same screen text (as a screen
// reader is given it) and the same file as the same session through the
// script host.

import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import {
  accessibleScreenText, canvasFrame, differingPixels, downloadedFile, keepPicture, openProgram, pngFrame, pressStep,
  settle, upload, BrowserEngines, forEachEngine,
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

// The arrows stand in for the keypad's cursor keys in the Editor (keyboards
// without a keypad) until a real keypad key is pressed; from then on they
// are the separate keys they are, which the Editor does not take.
const ArrowSession = [
  ...Session.slice(0, 15),
  { key: 'KP2', pageKey: 'ArrowDown' }, { key: 'KP2', pageKey: 'ArrowDown' }, { key: 'KP6', pageKey: 'ArrowRight' },
  { screen: 'arrows' },
  { key: 'KP8' }, { key: 'Down', pageKey: 'ArrowDown' }, { key: 'Left', pageKey: 'ArrowLeft' },
  { screen: 'keypad' },
];

// A name that is not there: the error handler asks again, inside the
// failed step, and the step is run again with the new name.
const RetrySession = [
  { type: '2' }, { key: 'Enter' }, { type: 'NOFILE' }, { key: 'Enter' },
  { screen: 'asked-again' },
  { type: 'TUNE' }, { key: 'Enter', seconds: 2 },
  { screen: 'played' },
];
const RetryTune = '; A tune\r\n;\r\n 262 ,  20\r\n 330 ,  20\r\n';

let script;

before(async () => {
  script = runScriptHost(Session);
});

after(() => {
  script?.remove();
});

// Runs the session in the page, comparing the picture and the spoken text
// with the script host's at each screen step.
async function runComparing(page, session, run) {
  for (const step of session) {
    if (!step.screen) {
      await pressStep(page, step);
      continue;
    }
    const expected = await pngFrame(page, run.read(`${step.screen}.png`));
    const differing = differingPixels(await canvasFrame(page), expected);
    if (differing > 0) {
      run.keep = true;
      assert.fail(`${differing} pixels differ at "${step.screen}"; the page showed ${await keepPicture(page, step.screen)}, ` +
                  `the script host ${run.folder}/${step.screen}.png`);
    }
    const spoken = await accessibleScreenText(page);
    assert.equal(spoken.live, 'polite');
    assert.equal(spoken.text, run.read(`${step.screen}.txt`).toString('utf8'), `the text at "${step.screen}"`);
  }
}

forEachEngine(BrowserEngines, (site) => {
  test('the page shows what the script host shows and writes the same file', async () => {
    const profile = await site.newProfile();
    const page = await openProgram(profile, site.url);
    await runComparing(page, Session, script);

    assert.deepEqual(await downloadedFile(page, 'TUNE.SND'), script.read('TUNE.SND'));
    assert.deepEqual(page.problems, []);
    await profile.close();
  });

  test('the arrows move in the Editor as the keypad\'s keys do, until a keypad key is pressed', async () => {
    const run = runScriptHost(ArrowSession);
    try {
      const profile = await site.newProfile();
      await runComparing(await openProgram(profile, site.url), ArrowSession, run);
      await profile.close();
    } finally {
      run.remove();
    }
  });

  test('a missing file is asked for again, and the open runs again with the new name', async () => {
    const run = runScriptHost(RetrySession, { 'TUNE.SND': RetryTune });
    try {
      const profile = await site.newProfile();
      const page = await openProgram(profile, site.url);
      await upload(page, [['TUNE.SND', RetryTune]]);
      await runComparing(page, RetrySession, run);
      await profile.close();
    } finally {
      run.remove();
    }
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
});
