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
  ['a name with a character no name may have', 'A*B.SND', Tune, /has "\*", a character that no file name here can have/],
  ['a name with a character the PC lacks', '☃.snd', Tune, /has "☃", a character that the PC's character set does not have/],
  ['a name of two dots', 'MY.TUNE.SND', Tune, /has a dot before \.SND/],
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
      assert.equal(told.split('. ').length, 1, 'one sentence');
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

  test('a file that cannot be read when it comes is told of, and the others are taken', async () => {
    const profile = await site.newProfile();
    const page = await openProgram(profile, site.url);
    // As a file deleted or moved after it was chosen reads.
    await page.evaluate(() => {
      const slice = Blob.prototype.slice;
      Blob.prototype.slice = function sliceUnlessGone(...range) {
        if (this.name === 'GONE.SND') return { arrayBuffer: () => Promise.reject(new Error('the file is gone')) };
        return slice.apply(this, range);
      };
    });
    const told = await upload(page, [['GONE.SND', Tune], ['HERE.SND', Tune]]);
    assert.match(told, /^1 file is in your files \(HERE\.SND\); 1 was not added \(the first: "GONE\.SND" could not be read \(the file is gone\)\)\.$/);
    assert.deepEqual(Object.keys(await folderContents(page)), ['HERE.SND']);
    await profile.close();
  });

  test('an upload is named as typing its name names it, and the panel says so', async () => {
    const profile = await site.newProfile();
    const page = await openProgram(profile, site.url);
    const cases = [
      ['verylongname.snd', /^VERYLONG\.SND is in your files \(the name cut to 8 characters, as a typed name is\)/],
      [' spaced .snd', /^SPACED\.SND is in your files \(the name without its blanks\)/],
    ];
    for (const [name, told] of cases) {
      assert.match(await upload(page, [[name, Tune.replace('262', String(300 + name.length))]]), told, name);
    }
    assert.deepEqual(await page.locator('#files .name').allTextContents(), ['SPACED.SND', 'VERYLONG.SND']);
    // Play File finds the cut name as it is typed.
    for (const step of [{ type: '2' }, { key: 'Enter' }, { type: 'verylongname' }, { key: 'Enter', seconds: 3 }]) {
      await pressStep(page, step);
    }
    await page.waitForFunction(() => /Curent Note: 5/.test(document.getElementById('screen-text').textContent));
    await profile.close();
  });

  test('many files at once are told of in one short sentence', async () => {
    const profile = await site.newProfile();
    const page = await openProgram(profile, site.url);
    const files = Array.from({ length: 50 }, (_, i) => [`T${i}.SND`, i % 10 === 9 ? 'not music\r\n' : Tune.replace('262', String(200 + i))]);
    const told = await upload(page, files);
    assert.match(told, /^45 files are in your files \(T0\.SND, T1\.SND, T2\.SND and 42 more\); 5 were not added \(the first: "T9\.SND" is not a music file: line 1 .*\)\.$/);
    assert.ok(told.length < 250, `${told.length} characters`);
    assert.equal((await page.locator('#files .name').allTextContents()).length, 45);
    await profile.close();
  });

  test('Restore puts a backup back, and a second Restore undoes the first', async () => {
    const profile = await site.newProfile();
    const page = await openProgram(profile, site.url);
    const record = (notes) => [{ type: '1' }, { key: 'Enter' }, { type: 'TUNE' }, { key: 'Enter' }, { type: `${notes}z` }];
    for (const step of [...record('q'), ...record('ww')]) await pressStep(page, step);
    const first = await folderContents(page);
    assert.deepEqual(Object.keys(first), ['TUNE.BAK', 'TUNE.SND']);
    assert.match(first['TUNE.BAK'], /262, +20\r\n$/, 'the first recording is the backup');
    const restore = page.locator('#files button.restore[aria-label="Restore TUNE.SND from TUNE.BAK"]');
    await restore.click();
    await page.waitForFunction(() => document.getElementById('message').textContent.includes('is back'));
    assert.match(await page.locator('#message').textContent(),
                 /^TUNE\.SND is back as TUNE\.BAK kept it and what it held is TUNE\.BAK \(Restore again undoes this\)\.$/);
    const restored = await folderContents(page);
    assert.deepEqual(restored, { 'TUNE.BAK': first['TUNE.SND'], 'TUNE.SND': first['TUNE.BAK'] });
    await page.reload();
    await settle(page);
    assert.deepEqual(await folderContents(page), restored, 'kept over a reload');
    await restore.click();
    await page.waitForFunction(() => document.getElementById('message').textContent.includes('is back'));
    assert.deepEqual(await folderContents(page), first, 'undone');
    assert.equal(await page.locator('#files .name:text-is("TUNE.SND") ~ button.restore').count(), 0,
                 'only a backup has Restore');
    await profile.close();
  });

  test('a link opened twice adds its tune once; a link without a tune, or damaged, says so in one sentence', async () => {
    const sender = await site.newProfile();
    const sending = await openProgram(sender, site.url);
    await upload(sending, [['TUNE.SND', Tune]]);
    const link = await sending.locator('#files a.share').getAttribute('href');
    await sender.close();

    const receiver = await site.newProfile();
    const page = await openProgram(receiver, site.url);
    const other = Tune.replace('262', '523');
    await upload(page, [['TUNE.SND', other]]);
    const linkMessage = async (url) => {
      await page.evaluate(() => { document.getElementById('message').textContent = ''; });
      await page.goto(url);
      await settle(page);
      await page.waitForFunction(() => document.getElementById('message').textContent !== '');
      return page.locator('#message').textContent();
    };
    assert.match(await linkMessage(link), /^From the link: TUNE2\.SND is in your files \(a different TUNE\.SND is there already\)/);
    assert.equal(await linkMessage(link), 'From the link: TUNE2.SND is already in your files.');
    assert.deepEqual(await folderContents(page), { 'TUNE.SND': other, 'TUNE2.SND': Tune });

    const fragment = new URL(link).hash;
    const data = new URLSearchParams(fragment.slice(1)).get('z');
    const cases = [
      [`${site.url}#z=${data}`, 'The link\'s file was not added: the link holds no tune.'],
      [`${site.url}#file=`, 'The link\'s file was not added: the link holds no tune.'],
      [`${site.url}#file=A.SND&z=${'A'.repeat(4 * 1000 + 1)}`, /^The link's file was not added: the link is damaged \([^)]*\)\.$/],
      [`${site.url}#file=A%00B.SND&z=${data}`, /^From the link: Not added: "A\?B\.SND" has a NUL character, which no file name can have\.$/],
    ];
    for (const [url, told] of cases) {
      const message = await linkMessage(url);
      if (typeof told === 'string') assert.equal(message, told, url);
      else assert.match(message, told, url);
    }
    assert.deepEqual(await folderContents(page), { 'TUNE.SND': other, 'TUNE2.SND': Tune });
    assert.deepEqual(page.problems, []);
    await receiver.close();
  });
});
