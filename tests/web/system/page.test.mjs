// The page around the program: the browser's own uses of the program's keys
// held back and its zoom, Back, Find, Print, address bar and Reload left to
// it, the stand-in for Ctrl+Break ending the program and Enter starting it
// again, an error's end told in a sentence, full screen at 4:3, and a
// question before leaving while a file is being written.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { openProgram, pressStep, settle, upload, BrowserEngines, forEachEngine } from './support/browser.mjs';

const screenText = (page) => page.locator('#screen-text').textContent();

forEachEngine(BrowserEngines, (site) => {
  test('the program\'s keys reach it and the browser\'s own uses of them are held back', async () => {
    const profile = await site.newProfile();
    const page = await openProgram(profile, site.url);
    // Seen after the page's own handler: whether it kept the browser from acting.
    await page.evaluate(() => {
      window.heldBack = {};
      window.addEventListener('keydown', (event) => { window.heldBack[event.code] = event.defaultPrevented; });
    });
    const cases = [
      ['F1', 'F1', true], ['F3', 'F3', true], ['Tab', 'Tab', true], ['Space', 'Space', true],
      ['Backspace', 'Backspace', true], ['Control+KeyW', 'KeyW', true], ['Alt+KeyX', 'KeyX', true],
      ['F11', 'F11', false], ['F12', 'F12', false],
    ];
    for (const [keys, code, held] of cases) {
      await page.keyboard.press(keys);
      assert.equal(await page.evaluate((c) => window.heldBack[c], code), held, keys);
    }
    // The browser's own keys: never held back, and the program never sees them.
    await settle(page);
    const shown = await screenText(page);
    const browserKeys = [
      ['Control+Equal', 'Equal'], ['Control+Minus', 'Minus'], ['Control+Digit0', 'Digit0'], ['Control+KeyF', 'KeyF'],
      ['Control+KeyG', 'KeyG'], ['Control+KeyL', 'KeyL'], ['Alt+KeyD', 'KeyD'], ['Control+KeyP', 'KeyP'],
      ['Control+KeyR', 'KeyR'], ['F5', 'F5'], ['Alt+ArrowLeft', 'ArrowLeft'], ['Alt+ArrowRight', 'ArrowRight'],
    ];
    for (const [keys, code] of browserKeys) {
      await page.keyboard.press(keys);
      assert.equal(await page.evaluate((c) => window.heldBack[c], code), false, keys);
    }
    await settle(page);
    assert.equal(await screenText(page), shown, 'the program saw none of the browser\'s keys');
    // F6 is the page's: it takes the focus out of the picture.
    await page.keyboard.press('F6');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'fullscreen');
    await page.keyboard.press('Shift+Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
    // F1 lowered the octave and F3 shortened the notes once the menu's
    // question had its answer, as in every host.
    await page.keyboard.press('Enter');
    await settle(page);
    assert.match(await screenText(page), /Octave: 3 +Duration: 19 \/100 sec/);
    await profile.close();
  });

  test('Ctrl+\\ stops the program as Ctrl+Break does, and Enter starts it again', async () => {
    const profile = await site.newProfile();
    const page = await openProgram(profile, site.url);
    await page.keyboard.press('Control+Backslash');
    await page.waitForFunction(() => document.getElementById('screen-text').textContent.includes('Hit any key'));
    assert.match(await screenText(page), /\*Break\*/);
    await settle(page);
    await page.keyboard.press('x');
    await page.waitForFunction(() => document.body.dataset.program === 'ended');
    assert.match(await page.locator('#message').textContent(), /The program has ended\. Press Enter to start it again\./);
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.body.dataset.program === 'running');
    await settle(page);
    assert.match(await screenText(page), /Choice\?/);
    await profile.close();
  });

  test('an error\'s end is told in a sentence, and the sentence goes when the program starts again', async () => {
    const profile = await site.newProfile();
    const page = await openProgram(profile, site.url);
    // 10 Hz is below any tone the PC can sound: the program stops with error 5.
    await upload(page, [['LOW.SND', '; Too low\r\n 10 ,  20\r\n']]);
    for (const step of [{ type: '2' }, { key: 'Enter' }, { type: 'LOW' }]) await pressStep(page, step);
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.body.dataset.program === 'ended');
    assert.equal(await page.locator('#message').textContent(),
      'The program stopped with error 5: Illegal function call. Press Enter to start it again.');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.body.dataset.program === 'running');
    await settle(page);
    assert.equal(await page.locator('#message').textContent(), '');
    await profile.close();
  });

  test('full screen shows the picture at 4:3, as large as the screen allows, and Alt+Enter leaves it', async () => {
    const profile = await site.newProfile();
    const page = await openProgram(profile, site.url);
    await page.locator('#fullscreen').click();
    await page.waitForFunction(() => document.fullscreenElement?.id === 'screen-box');
    // Measured once the page has laid the picture out for the screen's size,
    // which the browser may settle a frame or two after full screen begins.
    const { width, height, screenWidth, screenHeight } = await page.evaluate(async () => {
      await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(resolve))));
      const box = document.getElementById('screen').getBoundingClientRect();
      return { width: box.width, height: box.height, screenWidth: innerWidth, screenHeight: innerHeight };
    });
    assert.ok(Math.abs(width / height - 4 / 3) < 0.01, `${width}x${height}`);
    assert.ok(Math.abs(width - screenWidth) < 1 || Math.abs(height - screenHeight) < 1, 'it fills the screen one way');
    await page.keyboard.press('Alt+Enter');
    await page.waitForFunction(() => document.fullscreenElement === null);
    await profile.close();
  });

  test('leaving the page while a recording is being written asks first; at the menu it does not', async () => {
    const profile = await site.newProfile();
    const page = await openProgram(profile, site.url);
    const asked = [];
    page.removeAllListeners('dialog');
    page.on('dialog', (dialog) => {
      asked.push(dialog.type());
      dialog.dismiss();
    });
    for (const step of [{ type: '1' }, { key: 'Enter' }, { type: 'TUNE' }, { key: 'Enter' }, { type: 'q' }]) {
      await pressStep(page, step);
    }
    const question = page.waitForEvent('dialog');
    await page.close({ runBeforeUnload: true });
    await question;
    // Time for the page to go, were the answer not heeded.
    await page.waitForTimeout(500);
    assert.deepEqual(asked, ['beforeunload']);
    assert.equal(page.isClosed(), false, 'the page stays when the question is answered no');

    await pressStep(page, { type: 'z' });
    await page.close({ runBeforeUnload: true });
    await page.waitForEvent('close');
    assert.deepEqual(asked, ['beforeunload'], 'nothing asked with no file being written');
    await profile.close();
  });
});
