// The page served over plain http from a name other than localhost, as any
// web server on a network would serve it: the browser gives such a page no
// secure context, so no audio worklet and no clipboard. The name is made up
// and mapped to 127.0.0.1 inside the browser, so that every request stays
// on this machine.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { BrowserEngines, forEachEngine, openProgram, pressStep, upload } from './support/browser.mjs';

const HostName = 'cantoplex.test';
const Tune = '; A tune\r\n;\r\n 262 ,  20\r\n';

forEachEngine(BrowserEngines, (site) => {
  const insecureUrl = () => site.url.replace('127.0.0.1', HostName);

  test('sound says in one sentence that it needs https or localhost, and the program runs on', async () => {
    const profile = await site.newProfile();
    const page = await openProgram(profile, insecureUrl());
    assert.equal(await page.evaluate(() => [location.hostname, window.isSecureContext].join(' ')), `${HostName} false`);
    for (const step of [{ type: '1' }, { key: 'Enter' }, { type: 'TUNE' }, { key: 'Enter' }, { type: 'q' }]) {
      await pressStep(page, step);
    }
    assert.equal(await page.locator('#message').textContent(), 'Sound needs https or localhost: this page came over ' +
                 'plain http from another address, so the program runs on in silence, with the same timing.');
    assert.match(await page.locator('#screen-text').textContent(), /Curent Note: 2/);
    assert.deepEqual(page.problems, []);
    await profile.close();
  });

  test('a share link with no clipboard is shown beside its file, selected for copying', async () => {
    const profile = await site.newProfile();
    const page = await openProgram(profile, insecureUrl());
    await upload(page, [['TUNE.SND', Tune]]);
    const link = page.locator('#files a.share');
    await link.click();
    assert.equal(await page.locator('#message').textContent(),
                 'The share link of TUNE.SND is selected beside it: copy it (Ctrl+C) to send it.');
    const shown = await page.evaluate(() => {
      const field = document.activeElement;
      return { className: field.className, value: field.value, selected: field.value.slice(field.selectionStart, field.selectionEnd) };
    });
    assert.equal(shown.className, 'share-copy');
    assert.equal(shown.value, await link.getAttribute('href'));
    assert.equal(shown.selected, shown.value, 'the whole link is selected');
    assert.ok(shown.value.startsWith(`http://${HostName}:`) && shown.value.includes('#file=TUNE.SND&z='), shown.value);
    await link.click();
    assert.equal(await page.locator('#files .share-copy').count(), 1, 'a second click shows no second copy');
    await profile.close();
  });
}, {
  chromiumArgs: [`--host-resolver-rules=MAP ${HostName} 127.0.0.1`],
  firefoxPrefs: { 'network.dns.localDomains': HostName },
});
