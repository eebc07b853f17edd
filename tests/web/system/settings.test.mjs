// The page's two settings in the browser: keys read by their place on a US
// keyboard, and the high-contrast colours; each set by its checkbox or by the
// page's address, and remembered by the browser.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { canvasFrame, folderContents, openProgram, pressStep, settle, BrowserEngines, ChromiumOnly, forEachEngine } from './support/browser.mjs';
import { runScriptHost } from './support/scriptHost.mjs';

// A key as a German keyboard sends it: its character is the layout's, its
// code the place of the key (KeyY for the key that types z there).
async function pressGermanKey(page, { key, code }) {
  const session = await page.context().newCDPSession(page);
  try {
    const virtualKey = key.toUpperCase().charCodeAt(0);
    await session.send('Input.dispatchKeyEvent', {
      type: 'keyDown', key, code, text: key, unmodifiedText: key, windowsVirtualKeyCode: virtualKey,
    });
    await session.send('Input.dispatchKeyEvent', { type: 'keyUp', key, code, windowsVirtualKeyCode: virtualKey });
  } finally {
    await session.detach();
  }
  await settle(page);
}

const GermanZ = { key: 'z', code: 'KeyY' };  // in the place of a US keyboard's Y
const GermanY = { key: 'y', code: 'KeyZ' };  // in the place of its Z

async function startRecording(page, name) {
  for (const step of [{ type: '1' }, { key: 'Enter' }, { type: name }, { key: 'Enter' }]) await pressStep(page, step);
}

const screenText = (page) => page.locator('#screen-text').textContent();
const checked = (page, id) => page.locator(`#${id}`).isChecked();

// A key of another layout is made through the DevTools protocol: Chromium only.
forEachEngine(ChromiumOnly, (site) => {
  test('read by position, the German keyboard\'s Z records the note of Y; read by the layout, it ends the recording', async () => {
    // What the same recordings leave through the script host, whose keys are
    // always a US keyboard's.
    const expected = runScriptHost([
      { type: '1' }, { key: 'Enter' }, { type: 'NOTE' }, { key: 'Enter' }, { type: 'y' }, { type: 'z' },
      { type: '1' }, { key: 'Enter' }, { type: 'NONE' }, { key: 'Enter' }, { type: 'z' },
    ]);
    try {
      const profile = await site.newProfile();
      const page = await openProgram(profile, `${site.url}?keyboard=us`);
      assert.equal(await checked(page, 'keyboard-us'), true);
      await startRecording(page, 'NOTE');
      await pressGermanKey(page, GermanZ);
      assert.match(await screenText(page), /Curent Note: 2/, 'the key in Y\'s place recorded a note');
      await pressGermanKey(page, GermanY);
      assert.match(await screenText(page), /Choice\?/, 'the key in Z\'s place ended the recording');
      await page.close();

      // Remembered without the address; unticked, the layout's characters again.
      const again = await openProgram(profile, site.url);
      assert.equal(await checked(again, 'keyboard-us'), true);
      await again.locator('#keyboard-us').click();
      await startRecording(again, 'NONE');
      await pressGermanKey(again, GermanZ);
      assert.match(await screenText(again), /Choice\?/, 'the layout\'s Z ended the recording');
      const files = await folderContents(again);
      assert.equal(files['NOTE.SND'], expected.read('NOTE.SND').toString('latin1'));
      assert.equal(files['NONE.SND'], expected.read('NONE.SND').toString('latin1'));
      await again.reload();
      await settle(again);
      assert.equal(await checked(again, 'keyboard-us'), false);
      assert.deepEqual(again.problems, []);
      await profile.close();
    } finally {
      expected.remove();
    }
  });
});

forEachEngine(BrowserEngines, (site) => {
  // Each colour of the main menu as the PC shows it and as the high-contrast
  // set does: the light grey becomes white, the panel's white edge black, the
  // blue text stays the set's blue, the rest darker.
  const ContrastOfMenu = new Map([
    ['170,170,170', '255,255,255'],  // light grey, the background
    ['0,0,170', '0,0,170'],          // blue, the text
    ['255,255,255', '0,0,0'],        // white, the raised edge
    ['85,85,85', '64,64,64'],        // dark grey, the lowered edge
    ['170,0,0', '170,0,0'],          // red
    ['170,85,0', '120,70,0'],        // brown, the cursor
  ]);

  // How many pixels have each pair of colours, "PC>contrast", in two frames of
  // the same screen.
  function colourPairs(pc, contrast) {
    const pairs = new Map();
    for (let i = 0; i < pc.length; i += 4) {
      const pair = `${pc.subarray(i, i + 3).join(',')}>${contrast.subarray(i, i + 3).join(',')}`;
      pairs.set(pair, (pairs.get(pair) ?? 0) + 1);
    }
    return pairs;
  }

  async function nextFrame(page, action) {
    const before = await page.evaluate(() => window.cantoplexPage.state().frames);
    await action();
    await page.waitForFunction((frames) => window.cantoplexPage.state().frames > frames, before);
    await settle(page);
    return canvasFrame(page);
  }

  test('high contrast shows the menu in the contrast colours at once, is remembered, and the address sets it', async () => {
    const profile = await site.newProfile();
    const page = await openProgram(profile, site.url);
    assert.equal(await checked(page, 'palette-contrast'), false);
    const pc = await canvasFrame(page);
    // The program waits for a key at the menu: the page has it draw again.
    const contrast = await nextFrame(page, () => page.locator('#palette-contrast').click());
    const pairs = colourPairs(pc, contrast);
    for (const [pair, pixels] of pairs) {
      const [before, after] = pair.split('>');
      assert.ok(ContrastOfMenu.has(before), `${pixels} pixels of ${before}, not a colour of the PC's menu`);
      assert.equal(after, ContrastOfMenu.get(before), `${pixels} pixels of ${before}`);
    }
    for (const colour of ['170,170,170', '0,0,170']) {
      assert.ok(pairs.has(`${colour}>${ContrastOfMenu.get(colour)}`), `the menu shows ${colour}`);
    }
    // Keys still reach the program, in the new colours.
    await pressStep(page, { type: '7' });
    assert.match(await screenText(page), /Choice\? 7/);
    await pressStep(page, { key: 'Backspace' });

    await page.reload();
    await settle(page);
    assert.equal(await checked(page, 'palette-contrast'), true);
    assert.deepEqual(await canvasFrame(page), contrast, 'remembered over a reload');
    await profile.close();

    const fresh = await site.newProfile();
    const asked = await openProgram(fresh, `${site.url}?palette=contrast`);
    assert.deepEqual(await canvasFrame(asked), contrast, 'set by the address');
    const back = await nextFrame(asked, () => asked.locator('#palette-contrast').click());
    assert.deepEqual(back, pc, 'the PC\'s colours once unticked');
    assert.equal(new URL(asked.url()).search, '?palette=pc', 'the address follows the change');
    assert.deepEqual(asked.problems, []);
    await fresh.close();
  });
});
