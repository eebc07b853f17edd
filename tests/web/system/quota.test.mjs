// A full storage, as the browser itself refuses a write over the origin's
// quota (Chromium only: the limit is set through its DevTools protocol).
// Every write the save makes is refused, or the small ones may still fit:
// either way the save ends whole or as the console's error 61, the old
// tune whole after a reload, and the storage holds what the page shows.
// Which write fails is made exact in storage.test.mjs, in every engine.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { ChromiumOnly, folderContents, forEachEngine, openProgram, settle, upload } from './support/browser.mjs';
import { fillStorage, limitQuota, recordStorage, storedEntries } from './support/storage.mjs';

const Tune = '; A tune\r\n;\r\n 262 ,  20\r\n 330 ,  20\r\n';
const QuotaBytes = 500 * 1000;
// Far longer than any answer of the program takes: past it, it hangs.
const AnswerMs = 5000;


async function typeKeys(page, keys) {
  await page.focus('#screen');
  for (const key of keys) {
    if (key === 'Enter') await page.keyboard.press(key);
    else await page.keyboard.type(key);
  }
}

const Saves = [
  ['Create File', ['1', 'Enter', 'TUNE', 'Enter', 'qwerty', 'z']],
  ['the Editor', ['3', 'Enter', 'TUNE', 'Enter', 'Enter', '44', 'Enter', 's']],
];
// The writes filling the storage: the last refused one leaves less room
// than itself.
const Fillings = [['full', 128], ['nearly full', 8192]];

forEachEngine(ChromiumOnly, (site) => {
  test('a save into a full storage ends whole or with error 61, and the old tune stays whole', async (t) => {
    for (const [saver, keys] of Saves) {
      for (const [how, chunkBytes] of Fillings) {
        await t.test(`${saver}, ${how}`, async (st) => {
          const profile = await site.newProfile();
          await recordStorage(profile);
          await limitQuota(profile, site.url, QuotaBytes);
          const page = await openProgram(profile, site.url);
          assert.match(await upload(page, [['TUNE.SND', Tune]]), /TUNE\.SND is in your files/);
          assert.ok(await fillStorage(page, chunkBytes) > 0);
          await typeKeys(page, keys);
          await page.waitForFunction(() => document.body.dataset.program === 'ended' ||
            document.getElementById('screen-text').textContent.includes('Choice?'), null, { timeout: AnswerMs });
          const ended = await page.evaluate(() => document.body.dataset.program === 'ended');
          const told = await page.locator('#message').textContent();
          st.diagnostic(ended ? 'the save ended with error 61' : 'the save fitted');
          if (ended) assert.match(told, /error 61: Disk full/);
          else assert.doesNotMatch(told, /error/);
          if (how === 'full') assert.equal(ended, true, 'nothing fits into a full storage');
          const shown = await folderContents(page);
          assert.deepEqual(await storedEntries(page), shown);
          await page.reload();
          await settle(page);
          const reloaded = await folderContents(page);
          assert.deepEqual(reloaded, shown, 'a reload brings what the page showed');
          if (ended) assert.equal(reloaded['TUNE.SND'], Tune, 'the old tune whole');
          await profile.close();
        });
      }
    }
  });

  test('an upload into a full storage is refused as such', async () => {
    const profile = await site.newProfile();
    await limitQuota(profile, site.url, QuotaBytes);
    const page = await openProgram(profile, site.url);
    await fillStorage(page, 128);
    assert.equal(await upload(page, [['TUNE.SND', Tune]]), 'Not added: the browser\'s storage is full.');
    assert.deepEqual(await folderContents(page), {});
    assert.deepEqual(await storedEntries(page), {});
    await profile.close();
  });
});
