// The page on a phone: on-screen keys under the picture, each pressing the
// program's key as the keyboard would, and a field whose text is typed into
// the program; a whole Create File, Play File and Edit File done with taps
// alone leaves the file the script host leaves after the same keys. On a
// computer the keys stay out of the way until asked for.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { folderContents, openProgram, pageProblems, settle, BrowserEngines, forEachEngine } from './support/browser.mjs';
import { runScriptHost } from './support/scriptHost.mjs';

const Phone = { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true };

// Playwright emulates a touch screen in Chromium; Firefox, driven over
// WebDriver BiDi, has none, so there the same keys are clicked in a window
// of a phone's size, where the page shows them as well.
const touchEmulated = (site) => site.engine === 'chromium';
const phoneProfile = (site) => site.newProfile(touchEmulated(site) ? Phone : { viewport: Phone.viewport });
const press = (site, locator) => (touchEmulated(site) ? locator.tap() : locator.click());

// A tap on the on-screen key `key` of a group, or text typed in the field
// and sent with its Enter, as a system keyboard does.
const tap = (group, key) => ({ group, key });
const field = (text, seconds) => ({ text, seconds });

// Record a tune with an octave change and a longer note, play it, open it
// in the Editor, change the second note's duration and save.
const Taps = [
  tap('menu', '1'), tap('menu', 'Enter'), field('TUNE'),
  tap('recording', 'q'), tap('recording', '2'), tap('recording', 'w'), tap('function', 'F2'),
  tap('recording', 'e'), tap('recording', '3'), tap('function', 'F4'), tap('recording', 'r'),
  tap('recording', 'p'), tap('recording', 'z'),
  tap('menu', '2'), tap('menu', 'Enter'), field('TUNE', 4),
  tap('menu', '3'), tap('menu', 'Enter'), field('TUNE'),
  tap('editor', 'KP2'), tap('editor', 'KP6'), tap('editor', 'Enter'), field('44'), tap('editor', 's'),
];

// The same session as key-script steps.
function scriptSteps(taps) {
  return taps.flatMap((step) => {
    if (step.text !== undefined) return [{ type: step.text }, { key: 'Enter', seconds: step.seconds }];
    return [step.key.length === 1 ? { type: step.key } : { key: step.key }];
  });
}

async function tapStep(site, page, step) {
  if (step.text !== undefined) {
    await press(site, page.locator('#type-text'));
    await page.keyboard.insertText(step.text);
    await page.keyboard.press('Enter');
  } else {
    await press(site, page.locator(`#touch-keys .${step.group} button[data-key="${step.key}"]`));
  }
  await settle(page);
}

const Required = {
  menu: ['1', '2', '3', '4', 'Enter'],
  function: ['F1', 'F2', 'F3', 'F4', 'F10', 'Ctrl+Break'],
  recording: ['q', '2', 'w', '3', 'e', 'r', '5', 't', '6', 'y', '7', 'u', 'p', 'z'],
  editor: ['KP8', 'KP2', 'KP4', 'KP6', 'Enter', 'p', 's'],
};

forEachEngine(BrowserEngines, (site) => {
  test('on a phone the on-screen keys are there, under a picture that fills the width', async () => {
    const profile = await phoneProfile(site);
    const page = await openProgram(profile, site.url);
    assert.equal(await page.locator('#touch-keys').isVisible(), true);
    for (const [group, keys] of Object.entries(Required)) {
      for (const key of keys) {
        assert.equal(await page.locator(`#touch-keys .${group} button[data-key="${key}"]`).count(), 1, `${group} ${key}`);
      }
    }
    const [picture, keys] = await page.evaluate(() => ['screen-view', 'touch-keys'].map((id) => document.getElementById(id).getBoundingClientRect().toJSON()));
    const pageWidth = await page.evaluate(() => document.documentElement.clientWidth);
    assert.ok(picture.width >= pageWidth - 20, `the picture ${picture.width} wide`);
    assert.ok(keys.top >= picture.bottom, 'the keys under the picture');
    assert.ok(keys.bottom <= 844, 'the picture and the keys in sight together');
    // The piano's black keys lie between its white ones, over their tops.
    const piano = await page.evaluate(() => Object.fromEntries(['q', '2', 'w'].map((key) => [key,
      document.querySelector(`#touch-keys .recording button[data-key="${key}"]`).getBoundingClientRect().toJSON()])));
    assert.ok(piano['2'].left > piano.q.left && piano['2'].right < piano.w.right && piano['2'].bottom < piano.q.bottom);
    assert.match(await page.locator('#touch-keys').textContent(), /A physical keyboard works too/);
    if (!touchEmulated(site)) {
      await profile.close();
      return;
    }
    // Where there is no keyboard, the page says tap.
    assert.match(await page.locator('#file-list').textContent(), /Create File \(tap 1, then Enter\)/);
    // A tap on the picture brings up the system's keyboard: its field takes the focus.
    await page.locator('#screen').tap();
    assert.equal(await page.evaluate(() => document.activeElement.id), 'type-text');
    await profile.close();
  });

  test('Create File, Play File and Edit File with taps alone leave the file the script host leaves', async () => {
    const expected = runScriptHost([...scriptSteps(Taps), { screen: 'end' }]);
    try {
      const profile = await phoneProfile(site);
      const page = await openProgram(profile, site.url);
      for (const step of Taps) await tapStep(site, page, step);
      const files = await folderContents(page);
      assert.deepEqual(Object.keys(files).sort(), ['TUNE.BAK', 'TUNE.SND']);
      assert.equal(files['TUNE.SND'], expected.read('TUNE.SND').toString('latin1'));
      assert.equal(await page.locator('#screen-text').textContent(), expected.read('end.txt').toString('utf8'));
      assert.deepEqual(await pageProblems(page), []);
      await profile.close();
    } finally {
      expected.remove();
    }
  });

  test('Break and Enter on the on-screen keys end the program and start it again', async () => {
    const profile = await phoneProfile(site);
    const page = await openProgram(profile, site.url);
    await tapStep(site, page, tap('function', 'Ctrl+Break'));
    assert.match(await page.locator('#screen-text').textContent(), /\*Break\*/);
    // Any key ends it, and the program waits for nothing more.
    await press(site, page.locator('#touch-keys .menu button[data-key="1"]'));
    await page.waitForFunction(() => document.body.dataset.program === 'ended');
    const word = touchEmulated(site) ? 'Tap' : 'Press';
    assert.match(await page.locator('#message').textContent(), new RegExp(`The program has ended\\. ${word} Enter to start it again\\.`));
    await press(site, page.locator('#touch-keys .menu button[data-key="Enter"]'));
    await page.waitForFunction(() => document.body.dataset.program === 'running');
    await settle(page);
    assert.match(await page.locator('#screen-text').textContent(), /Choice\?/);
    await profile.close();
  });

  test('on a computer the on-screen keys wait to be asked for; on a narrow window they go at the first key', async () => {
    const profile = await site.newProfile();
    const page = await openProgram(profile, site.url);
    assert.equal(await page.locator('#touch-keys').isVisible(), false);
    await page.locator('#touch-toggle').click();
    assert.equal(await page.locator('#touch-keys').isVisible(), true);
    assert.equal(await page.locator('#touch-toggle').getAttribute('aria-pressed'), 'true');
    // A click on an on-screen key presses it and leaves the keys with the picture.
    await page.locator('#screen').click();
    await page.locator('#touch-keys .menu button[data-key="3"]').click();
    await settle(page);
    assert.match(await page.locator('#screen-text').textContent(), /Choice\? 3/);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
    await page.close();

    const narrow = await profile.newPage();
    await narrow.setViewportSize({ width: 800, height: 600 });
    await narrow.goto(site.url);
    await settle(narrow);
    assert.equal(await narrow.locator('#touch-keys').isVisible(), true, 'shown on a narrow window');
    await narrow.keyboard.press('4');
    await settle(narrow);
    assert.equal(await narrow.locator('#touch-keys').isVisible(), false, 'gone once a physical key is pressed');
    assert.match(await narrow.locator('#screen-text').textContent(), /Choice\? 4/);
    await profile.close();
  });
});
