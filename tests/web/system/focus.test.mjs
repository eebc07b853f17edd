// Keys go where the focus is: to the program while the picture has it, and
// to a focused link, button or checkbox otherwise, never to both.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { openProgram, settle, upload, BrowserEngines, forEachEngine } from './support/browser.mjs';

const Tune = '; A tune\r\n 262 ,  20\r\n';

// What the program shows, and how often it has drawn.
async function programState(page) {
  await settle(page);
  return page.evaluate(() => ({
    text: document.getElementById('screen-text').textContent,
    frames: window.cantoplexPage.state().frames,
    keysWaiting: window.cantoplexPage.state().keysWaiting,
  }));
}

forEachEngine(BrowserEngines, (site) => {
  test('keys pressed on a focused link, button or checkbox stay there and never reach the program', async () => {
    const profile = await site.newProfile();
    const page = await openProgram(profile, site.url);
    await upload(page, [['TUNE.SND', Tune]]);
    const before = await programState(page);
    // The Download link's own clicks, counted in place of the downloads.
    await page.evaluate(() => {
      window.downloads = 0;
      document.querySelector('#files a[download="TUNE.SND"]').addEventListener('click', (event) => {
        window.downloads += 1;
        event.preventDefault();
      });
    });

    // Enter downloads once, as the link's own key; the digit goes nowhere.
    await page.locator('#files a[download="TUNE.SND"]').focus();
    await page.keyboard.press('2');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => window.downloads > 0);
    // Time for a second download, were the Enter the program's as well.
    await page.waitForTimeout(300);
    assert.equal(await page.evaluate(() => window.downloads), 1);
    assert.deepEqual(await programState(page), before, 'after keys on the Download link');

    // Enter on the share link copies it, and says so next to it.
    await page.locator('#files a.share').focus();
    await page.keyboard.press('2');
    await page.keyboard.press('Enter');
    const entry = page.locator('#file-list li', { has: page.locator('a.share') });
    await entry.locator('.copied').filter({ hasText: /./ }).waitFor();
    assert.equal(await page.locator('#message').textContent(), '', 'told next to the link, not under the picture');
    assert.deepEqual(await programState(page), before, 'after keys on the share link');

    // Space ticks the checkbox; the digit goes nowhere; Tab moves on.
    await page.locator('#keyboard-us').focus();
    await page.keyboard.press('2');
    await page.keyboard.press('Space');
    assert.equal(await page.locator('#keyboard-us').isChecked(), true);
    await page.keyboard.press('2');
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'palette-contrast');
    assert.deepEqual(await programState(page), before, 'after keys on a checkbox');

    // Clicked, the picture has the keys again.
    await page.locator('#screen').click();
    await page.keyboard.press('2');
    await settle(page);
    assert.match(await page.locator('#screen-text').textContent(), /Choice\? 2/);
    await profile.close();
  });

  test('keys typed with nothing in focus say where they go', async () => {
    const profile = await site.newProfile();
    const page = await openProgram(profile, site.url);
    const before = await programState(page);
    await page.evaluate(() => document.activeElement.blur());
    await page.keyboard.press('2');
    assert.equal(await page.locator('#focus-hint').isVisible(), true);
    assert.deepEqual(await programState(page), before);
    await page.locator('#screen').click();
    assert.equal(await page.locator('#focus-hint').isVisible(), false);
    await profile.close();
  });
});
