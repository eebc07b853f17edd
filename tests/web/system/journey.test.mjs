// A new user's first visit, in every engine the page is made for: the
// page loads, Create File records a tune that the files panel lists, a
// reload keeps it, its share link brings it to a fresh profile, an upload
// adds another, Play File plays it and Edit File opens the first.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import {
  AllEngines, folderContents, forEachEngine, openProgram, pageProblems, pressStep, settle, upload,
} from './support/browser.mjs';

const Uploaded = '; Uploaded\r\n;\r\n 440 ,  10\r\n 32000 ,  5\r\n 494 ,  10\r\n';
const Steps = (...steps) => steps.map((step) => (typeof step === 'string' ? { type: step } : step));

const screenText = (page) => page.locator('#screen-text').textContent();
const listed = (page) => page.locator('#files .name').allTextContents();
const message = (page) => page.locator('#message').textContent();

async function run(page, steps) {
  for (const step of steps) await pressStep(page, step);
}

forEachEngine(AllEngines, (site) => {
  test('load, record, reload, share, upload, play and edit', async () => {
    const sender = await site.newProfile();
    const page = await openProgram(sender, site.url);
    assert.equal(await page.evaluate(() => document.body.dataset.program), 'running');
    assert.match(await screenText(page), /Choice\?/);
    assert.deepEqual(await listed(page), []);

    await run(page, Steps('1', { key: 'Enter' }, 'TUNE', { key: 'Enter' }, 'q', 'w', 'e', 'z'));
    assert.match(await screenText(page), /Choice\?/, 'back at the menu after the recording');
    assert.deepEqual(await listed(page), ['TUNE.SND']);
    const recorded = (await folderContents(page))['TUNE.SND'];
    assert.match(recorded, /330, +20\r\n$/, 'the third note is the last line');

    await page.reload();
    await settle(page);
    assert.deepEqual(await listed(page), ['TUNE.SND'], 'kept over a reload');
    assert.match(await screenText(page), /Choice\?/, 'the program starts with a stored file');
    const link = await page.locator('#files a.share').getAttribute('href');
    assert.deepEqual(await pageProblems(page), []);
    await sender.close();

    const receiver = await site.newProfile();
    const received = await openProgram(receiver, link);
    assert.match(await message(received), /From the link: TUNE\.SND is in your files/);
    assert.deepEqual(await folderContents(received), { 'TUNE.SND': recorded });

    assert.match(await upload(received, [['other.snd', Uploaded]]), /OTHER\.SND is in your files/);
    assert.deepEqual(await listed(received), ['OTHER.SND', 'TUNE.SND']);
    await run(received, Steps('2', { key: 'Enter' }, 'OTHER', { key: 'Enter', seconds: 2 }));
    await received.waitForFunction(() => /Curent Note: 4/.test(document.getElementById('screen-text').textContent),
                                   null, { timeout: 10000 });
    assert.match(await screenText(received), /Octave: 0 /, 'the Player leaves the octave at 0');

    await run(received, Steps('3', { key: 'Enter' }, 'TUNE', { key: 'Enter' }));
    assert.match(await screenText(received), / 262 +│20 +│ 1\n/, 'the first note in the Editor');
    assert.deepEqual(await pageProblems(received), []);
    await receiver.close();
  });
});
