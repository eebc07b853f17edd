// The page never loses a tune to the browser's storage: two tabs saving
// and taking files in at the same moment, a tune arriving under the name
// being recorded, every kind of failing write at each write of a save, a
// database the browser refuses, and sessions after which the storage holds
// exactly the files the page shows. Every IndexedDB write and delete is
// recorded with the code that made it.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { shareFragment } from '../../../web/share.js';
import { atMoment, dropFile, toldOf } from './support/arrivals.mjs';
import { BrowserEngines, folderContents, forEachEngine, openProgram, pageProblems, settle, upload } from './support/browser.mjs';
import { armFaults, recordStorage, storageLog, storedEntries, storeNewerDatabase } from './support/storage.mjs';

const Tune = '; A tune\r\n;\r\n 262 ,  20\r\n 330 ,  20\r\n';
// Far longer than any answer of the program takes: past it, it hangs.
const AnswerMs = 5000;

async function newProgram(site, options = {}) {
  const profile = await site.newProfile();
  await recordStorage(profile, options);
  if (options.newer) await storeNewerDatabase(profile);
  return { profile, page: await openProgram(profile, site.url) };
}

// Create File up to its first note: the recording waits for the next.
async function startRecording(page, name, notes = 'q') {
  await page.keyboard.type('1');
  await page.keyboard.press('Enter');
  await page.keyboard.type(name);
  await page.keyboard.press('Enter');
  await page.keyboard.type(notes);
  await settle(page);
}

// Create File of a whole tune; the program goes on to its menu unless the
// save fails.
async function recordTune(page, name, notes) {
  await startRecording(page, name, notes);
  await page.keyboard.type('z');
}

async function editAndSave(page, name) {
  await page.keyboard.type('3');
  await page.keyboard.press('Enter');
  await page.keyboard.type(name);
  await page.keyboard.press('Enter');
  await settle(page);
  await page.keyboard.press('Enter');
  await page.keyboard.type('44');
  await page.keyboard.press('Enter');
  await settle(page);
  await page.keyboard.type('s');
}

const atMenu = (page) => page.waitForFunction(() => document.getElementById('screen-text').textContent.includes('Choice?'))
  .then(() => settle(page));

// F10 during a recording, whose key loop serves it at once: the program
// ends, unless it hangs.
async function answersF10(page) {
  await page.focus('#screen');
  await startRecording(page, 'LAST');
  await page.keyboard.press('F10');
  await ended(page);
}

const ended = (page) => page.waitForFunction(() => document.body.dataset.program === 'ended', null, { timeout: AnswerMs });
const message = (page) => page.locator('#message').textContent();

// Whether leaving the page now would ask first.
const leaveAsks = (page) => page.evaluate(() => {
  const leaving = new Event('beforeunload', { cancelable: true });
  window.dispatchEvent(leaving);
  return leaving.defaultPrevented;
});

// The stored folder is the page's folder: the same names with the same
// text, and no hidden entry.
async function assertStoredAsShown(page, what) {
  assert.deepEqual(await storedEntries(page), await folderContents(page), what);
}

// Every write and delete of the stored folder is the folder sync's.
async function assertOneWriter(page) {
  const strangers = (await storageLog(page)).filter((entry) => !entry.caller.includes('/folderStore.js'));
  assert.deepEqual(strangers, [], 'only the page\'s folder sync writes the stored folder');
}

async function deleteFile(page, name) {
  await page.locator(`#files button.delete[aria-label="Delete ${name}"]`).click();
  await toldOf(page, `${name} is deleted`);
}

forEachEngine(BrowserEngines, (site) => {
  test('a drop in one tab while the other ends a recording is never lost (50 trials, 0 to 15 ms apart)', async () => {
    const { profile, page: recording } = await newProgram(site, );
    const dropping = await openProgram(profile, site.url);
    const Trials = 50;
    for (let n = 0; n < Trials; ++n) {
      await startRecording(recording, 'REC');
      const moment = Date.now() + 150;
      await Promise.all([
        atMoment(recording, moment, 'press', { key: 'z' }),
        atMoment(dropping, moment + (n % 16), 'drop', { name: `DROP${n}.SND`, text: Tune }),
      ]);
      await toldOf(dropping, `DROP${n}.SND is in your files`);
      await settle(recording);
    }
    await dropping.reload();
    await settle(dropping);
    const names = await dropping.locator('#files .name').allTextContents();
    const lost = [...Array(Trials).keys()].filter((n) => !names.includes(`DROP${n}.SND`));
    assert.deepEqual(lost, [], 'drops lost');
    await assertStoredAsShown(dropping, 'after the reload');
    const deletes = (await storageLog(recording)).filter((entry) => entry.op === 'delete');
    assert.deepEqual(deletes, [], 'the recording tab deleted nothing it had not deleted itself');
    await assertOneWriter(recording);
    await assertOneWriter(dropping);
    await profile.close();
  });

  test('a tune that arrives under the name being recorded is kept as .BAK', async (t) => {
    const arrivals = [
      ['by a share link', async (page) => {
        await page.evaluate((fragment) => { location.hash = fragment; }, await shareFragment('LINKED.SND', Buffer.from(Tune)));
        assert.match(await toldOf(page, 'LINKED.SND'), /From the link: LINKED\.SND is in your files/);
      }],
      ['dropped', async (page) => {
        await dropFile(page, 'LINKED.SND', Tune);
        assert.match(await toldOf(page, 'LINKED.SND'), /LINKED\.SND is in your files/);
      }],
      ['dropped in another tab', async (page) => {
        const other = await openProgram(page.context(), site.url);
        await dropFile(other, 'LINKED.SND', Tune);
        await toldOf(other, 'LINKED.SND is in your files');
        await page.waitForFunction(() => document.querySelector('#files a[download="LINKED.SND"]') !== null);
      }],
    ];
    for (const [how, arrive] of arrivals) {
      await t.test(how, async () => {
        const { profile, page } = await newProgram(site, );
        await startRecording(page, 'LINKED', 'qwe');
        await arrive(page);
        await page.keyboard.type('z');
        await settle(page);
        await page.reload();
        await settle(page);
        const files = await folderContents(page);
        assert.equal(files['LINKED.BAK'], Tune, 'the arrived tune is kept');
        assert.match(files['LINKED.SND'], /^; File:LINKED\.SND/m, 'the recording has the name');
        await assertStoredAsShown(page, 'after the reload');
        await profile.close();
      });
    }
  });

  // The writes of a save that replaces a stored tune: the old tune as .BAK,
  // then the new one. Each of them failing each way: a full storage is the
  // console's error 61, any other failure 57, and the old tune stays whole.
  test('a save whose write fails ends with the disk\'s error and leaves the old tune whole', async (t) => {
    const saves = [['Create File', (page) => recordTune(page, 'TUNE', 'qwerty')], ['the Editor', (page) => editAndSave(page, 'TUNE')]];
    const faults = [['full', 61], ['throw', 57], ['abort', 57]];
    for (const [saver, save] of saves) {
      for (const at of [1, 2]) {
        for (const [kind, number] of faults) {
          await t.test(`${saver}, write ${at} ${kind}`, async () => {
            const { profile, page } = await newProgram(site, );
            await upload(page, [['TUNE.SND', Tune]]);
            await armFaults(page, [{ op: 'put', at, kind }]);
            await save(page);
            await ended(page);
            assert.match(await message(page), new RegExp(`error ${number}: `));
            const names = await folderContents(page);
            assert.equal(names['TUNE.SND'], Tune, 'the panel shows the old tune');
            await assertStoredAsShown(page, 'at once');
            await page.reload();
            await settle(page);
            assert.equal((await folderContents(page))['TUNE.SND'], Tune, 'the old tune after a reload');
            await assertStoredAsShown(page, 'after the reload');
            await profile.close();
          });
        }
      }
    }
  });

  test('an upload or a delete the storage refuses is told, and changes nothing', async (t) => {
    for (const [kind, why] of [['full', /storage is full/], ['throw', /could not store it/], ['abort', /could not store it/]]) {
      await t.test(`an upload, ${kind}`, async () => {
        const { profile, page } = await newProgram(site, );
        await armFaults(page, [{ op: 'put', at: 1, kind }]);
        const told = await upload(page, [['TUNE.SND', Tune]]);
        assert.match(told, /^Not added: /);
        assert.match(told, why);
        assert.deepEqual(await folderContents(page), {});
        await assertStoredAsShown(page, 'after the upload');
        await answersF10(page);
        await profile.close();
      });
    }
    for (const kind of ['throw', 'abort']) {
      await t.test(`a delete, ${kind}`, async () => {
        const { profile, page } = await newProgram(site, );
        await upload(page, [['TUNE.SND', Tune]]);
        await armFaults(page, [{ op: 'delete', at: 1, kind }]);
        await page.locator('#files button.delete[aria-label="Delete TUNE.SND"]').click();
        assert.match(await toldOf(page, 'not deleted'), /TUNE\.SND is not deleted: the browser could not store that\./);
        assert.deepEqual(await folderContents(page), { 'TUNE.SND': Tune });
        await assertStoredAsShown(page, 'after the delete');
        await profile.close();
      });
    }
  });

  test('a database the browser refuses: the page says so once, and the program runs with its files in memory', async (t) => {
    for (const [what, options] of [['storage switched off', { refuse: 'denied' }], ['a newer version stored', { newer: true }]]) {
      await t.test(what, async () => {
        const { profile, page } = await newProgram(site, options);
        const told = await message(page);
        assert.match(told, /^This browser keeps no files for this page now/);
        await recordTune(page, 'TUNE', 'qwe');
        await atMenu(page);
        assert.match((await folderContents(page))['TUNE.SND'], /^; File:TUNE\.SND/m);
        assert.equal(await message(page), told, 'told once, and no save is said to fail');
        assert.deepEqual(await storageLog(page), [], 'nothing written to the storage');
        await answersF10(page);
        assert.deepEqual(await pageProblems(page), []);
        await profile.close();
      });
    }
  });

  // Saves with a backup, an Editor save, uploads and deletes over three
  // sessions: after each, the storage holds the folder's files and nothing
  // else, a deleted tune is gone from it, and leaving asks first only while
  // a file is being written.
  test('over three sessions the storage holds exactly the folder\'s files', async () => {
    const { profile, page } = await newProgram(site, );
    const sessions = [
      [['upload ONE', () => upload(page, [['ONE.SND', Tune]])], ['record TUNE', () => recordTune(page, 'TUNE', 'qw').then(() => atMenu(page))]],
      [['record TUNE again', () => recordTune(page, 'TUNE', 'er').then(() => atMenu(page))],
        ['save TUNE in the Editor', () => editAndSave(page, 'TUNE').then(() => atMenu(page))]],
      [['delete TUNE.SND', () => deleteFile(page, 'TUNE.SND')], ['delete TUNE.BAK', () => deleteFile(page, 'TUNE.BAK')],
        ['upload TWO', () => upload(page, [['TWO.SND', Tune]])]],
    ];
    for (const [session, operations] of sessions.entries()) {
      for (const [what, operation] of operations) {
        await operation();
        await assertStoredAsShown(page, `session ${session + 1}: ${what}`);
        assert.equal(await leaveAsks(page), false, `leaving asks at the menu after ${what}`);
      }
      await startRecording(page, `WIP${session + 1}`);
      assert.equal(await leaveAsks(page), true, 'leaving asks while a recording is written');
      await page.keyboard.type('z');
      await settle(page);
      assert.equal(await leaveAsks(page), false, 'leaving asks once the recording is saved');
      await page.reload();
      await settle(page);
      await assertStoredAsShown(page, `after session ${session + 1}`);
      assert.equal(await leaveAsks(page), false, `leaving asks after the reload of session ${session + 1}`);
    }
    const stored = Object.keys(await storedEntries(page));
    assert.deepEqual(stored.filter((name) => name.includes('TUNE')), [], 'every copy of TUNE deleted');
    await assertOneWriter(page);
    await profile.close();
  });
});
