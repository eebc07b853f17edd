// The program's folder in the page: uploads and dropped files, clear
// refusals that change nothing, share links that bring a file to a fresh
// profile where the program finds it, and deletion that lasts. That an
// uploaded file plays as it should is sound.test.mjs.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { folderContents, openProgram, pressStep, settle, upload, BrowserEngines, forEachEngine } from './support/browser.mjs';

const Tune = '; A tune\r\n;\r\n 262 ,  20\r\n 32000 ,  10\r\n 330 ,  20\r\n 392 ,  40\r\n';
const PlayTune = [{ type: '2' }, { key: 'Enter' }, { type: 'TUNE' }, { key: 'Enter', seconds: 3 }];

const Refusals = [
  ['a file of another kind', 'notes.txt', Tune, /only \.SND files/],
  ['a picture', 'PICTURE.SND', '\x89PNG\r\n\x1a\n\0\0\0\rIHDR', /not a music file: it is not text/],
  ['a letter', 'LETTER.SND', 'Dear friend,\r\nhere is my tune.\r\n', /line 1 is neither a comment/],
  ['a note of three fields', 'THREE.SND', '; ok\r\n262, 20, 5\r\n', /line 2 is neither a comment/],
  ['an empty file', 'EMPTY.SND', '\r\n', /is empty/],
  ['a huge file', 'HUGE.SND', ' 262 ,  20\r\n'.repeat(100000), /too large for a music file/],
  ['a name with a character no name may have', 'A*B.SND', Tune, /has a character that no file name here can have/],
  ['a name too long', 'VERYLONGNAME.SND', Tune, /at most 8 characters before \.SND/],
  ['a name of two dots', 'MY.TUNE.SND', Tune, /no other dot/],
];

forEachEngine(BrowserEngines, (site) => {
  test('a bad upload is refused with a clear message and changes nothing', async (t) => {
    const profile = await site.newProfile();
    const page = await openProgram(profile, site.url);
    await upload(page, [['TUNE.SND', Tune]]);
    const before = await folderContents(page);
    for (const [what, name, bytes, message] of Refusals) {
      await t.test(what, async () => {
        const told = await upload(page, [[name, bytes]]);
        assert.match(told, /^Not added: /);
        assert.match(told, message);
        assert.ok(told.includes(`"${name}"`), 'the message names the file');
        assert.deepEqual(await folderContents(page), before);
      });
    }
    assert.deepEqual(page.problems, []);
    await profile.close();
  });

  test('a file never takes the place of a different one of the same name', async () => {
    const profile = await site.newProfile();
    const page = await openProgram(profile, site.url);
    await upload(page, [['TUNE.SND', Tune]]);
    assert.match(await upload(page, [['tune.SND', Tune]]), /TUNE\.SND is already in your files/);
    const other = Tune.replace('262', '523');
    assert.match(await upload(page, [['TUNE.SND', other]]), /TUNE2\.SND is in your files \(a different TUNE\.SND is there already\)/);
    assert.deepEqual(await folderContents(page), { 'TUNE.SND': Tune, 'TUNE2.SND': other });
    await profile.close();
  });

  test('a dropped file is taken as an upload is', async () => {
    const profile = await site.newProfile();
    const page = await openProgram(profile, site.url);
    await page.evaluate((text) => {
      const transfer = new DataTransfer();
      transfer.items.add(new File([text], 'drop.snd'));
      document.getElementById('screen').dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true }));
    }, Tune);
    await page.waitForFunction(() => document.getElementById('message').textContent.includes('DROP.SND'));
    assert.deepEqual(await folderContents(page), { 'DROP.SND': Tune });
    await profile.close();
  });

  test('a share link brings its file to a fresh profile, where Play File finds it', async () => {
    const sender = await site.newProfile();
    const sending = await openProgram(sender, site.url);
    await upload(sending, [['TUNE.SND', Tune]]);
    const link = await sending.locator('#files a.share').getAttribute('href');
    assert.ok(link.startsWith(site.url) && link.includes('#'), link);
    await sender.close();

    const receiver = await site.newProfile();
    const page = await openProgram(receiver, link);
    assert.match(await page.locator('#message').textContent(), /From the link: TUNE\.SND is in your files/);
    assert.equal(new URL(page.url()).hash, '', 'the link\'s file is not added again on a reload');
    assert.deepEqual(await folderContents(page), { 'TUNE.SND': Tune });
    for (const step of PlayTune) await pressStep(page, step);
    assert.match(await page.locator('#screen-text').textContent(), /Octave: 0 .*Curent Note: 5/);

    await page.goto(`${site.url}#file=BAD.SND&z=AAAA`);
    await page.waitForFunction(() => document.getElementById('message').textContent.includes('was not added'));
    assert.match(await page.locator('#message').textContent(), /The link's file was not added: the link is damaged/);
    assert.deepEqual(await folderContents(page), { 'TUNE.SND': Tune });
    await receiver.close();
  });

  test('a deleted file stays deleted after a reload', async () => {
    const profile = await site.newProfile();
    const page = await openProgram(profile, site.url);
    await upload(page, [['ONE.SND', Tune], ['TWO.SND', Tune]]);
    await page.locator('#files button.delete[aria-label="Delete ONE.SND"]').click();
    await page.waitForFunction(() => document.getElementById('message').textContent.includes('ONE.SND is deleted'));
    await page.reload();
    await settle(page);
    assert.deepEqual(await page.locator('#files .name').allTextContents(), ['TWO.SND']);
    await profile.close();
  });

  test('two tabs of one profile keep each other\'s files', async () => {
    const profile = await site.newProfile();
    const first = await openProgram(profile, site.url);
    const second = await openProgram(profile, site.url);
    // The second tab takes a file in; the first shows it without a reload.
    await upload(second, [['SHARED.SND', Tune]]);
    await first.waitForFunction(() => document.querySelector('#files a[download="SHARED.SND"]') !== null);
    // The first tab saves a tune of its own and the second tab deletes nothing.
    for (const step of [{ type: '1' }, { key: 'Enter' }, { type: 'MINE' }, { key: 'Enter' }, { type: 'qz' }]) {
      await pressStep(first, step);
    }
    await second.waitForFunction(() => document.querySelector('#files a[download="MINE.SND"]') !== null);
    await second.reload();
    await settle(second);
    assert.deepEqual(await second.locator('#files .name').allTextContents(), ['MINE.SND', 'SHARED.SND']);
    await first.reload();
    await settle(first);
    assert.deepEqual(await first.locator('#files .name').allTextContents(), ['MINE.SND', 'SHARED.SND']);
    await profile.close();
  });
});
