// After one visit the page starts with the network gone, keeps what is
// made there, and a new build of the site is served on the next visit.

import { execFileSync } from 'node:child_process';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { test } from 'node:test';

import { serveSite } from '../../../scripts/serve-site.mjs';
import {
  BrowserEngines, forEachEngine, openProgram, pressStep, Repository, settle, SiteFolder, waitForAnswer,
} from './support/browser.mjs';

// Until the service worker has kept the whole site and answers for the page.
async function keptForOffline(page) {
  await waitForAnswer(page, async () => {
    await navigator.serviceWorker.ready;
    return navigator.serviceWorker.controller !== null;
  });
}

// The network gone: the browser's offline switch where the driver has
// one, else the server stopped (no answer on its port at all).
async function goOffline(profile, server) {
  try {
    await profile.setOffline(true);
  } catch {
    server.closeAllConnections();
    await new Promise((resolve) => server.close(resolve));
  }
}

function stamp(folder) {
  execFileSync(process.execPath, [path.join(Repository, 'scripts/stamp-site.mjs'), folder]);
}

// A copy of the built site with its service worker as the source has it,
// stamped again: a build of its own that can be changed.
function siteCopy() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'cantoplex-site-'));
  fs.cpSync(SiteFolder, folder, { recursive: true });
  fs.copyFileSync(path.join(Repository, 'web/service-worker.js'), path.join(folder, 'service-worker.js'));
  stamp(folder);
  return folder;
}

async function servedCopy() {
  const folder = siteCopy();
  const server = await serveSite(folder, 0);
  return {
    folder, server, url: `http://127.0.0.1:${server.address().port}/`,
    async close() {
      server.closeAllConnections();
      await new Promise((resolve) => server.close(resolve));
      fs.rmSync(folder, { recursive: true, force: true });
    },
  };
}

forEachEngine(BrowserEngines, (site) => {
  test('after one visit the page starts offline, Create File works and the file is kept', async () => {
    const copy = await servedCopy();
    const profile = await site.newProfile();
    try {
      const page = await openProgram(profile, copy.url);
      await keptForOffline(page);
      await goOffline(profile, copy.server);
      await page.reload();
      await settle(page);
      for (const step of [{ type: '1' }, { key: 'Enter' }, { type: 'AWAY' }, { key: 'Enter' }, { type: 'qz' }]) {
        await pressStep(page, step);
      }
      assert.deepEqual(await page.locator('#files .name').allTextContents(), ['AWAY.SND']);
      await page.reload();
      await settle(page);
      assert.deepEqual(await page.locator('#files .name').allTextContents(), ['AWAY.SND'], 'kept over an offline reload');
      assert.match(await page.locator('#screen-text').textContent(), /Choice\?/);
      assert.doesNotMatch(await page.locator('#message').textContent(), /no sound|not|could/);
      assert.deepEqual(page.problems, []);
    } finally {
      await profile.close();
      await copy.close();
    }
  });

  test('a new build is served after a reload, and replaces the kept one', async () => {
    const copy = await servedCopy();
    const profile = await site.newProfile();
    try {
      const page = await openProgram(profile, copy.url);
      await keptForOffline(page);
      assert.equal(await page.title(), 'Cantoplex');
      const [firstKept] = await page.evaluate(() => caches.keys());
      const index = path.join(copy.folder, 'index.html');
      fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('<title>Cantoplex</title>', '<title>Cantoplex, second build</title>'));
      fs.copyFileSync(path.join(Repository, 'web/service-worker.js'), path.join(copy.folder, 'service-worker.js'));
      stamp(copy.folder);
      await page.reload();
      await settle(page);
      assert.equal(await page.title(), 'Cantoplex, second build');
      // The new worker keeps the new build and drops the old one.
      await waitForAnswer(page, async (first) => {
        const kept = await caches.keys();
        return kept.length === 1 && kept[0] !== first;
      }, firstKept);
      await page.waitForFunction(() => navigator.serviceWorker.controller?.state === 'activated');
      await goOffline(profile, copy.server);
      await page.reload();
      await settle(page);
      assert.equal(await page.title(), 'Cantoplex, second build', 'offline too');
    } finally {
      await profile.close();
      await copy.close();
    }
  });
});
