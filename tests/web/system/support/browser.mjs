// The page in the browsers of this machine (the system's own, never a
// downloaded one), served from the built site on this machine only:
// Chromium and Firefox ESR through Playwright, WebKitGTK through its
// WebDriver (webdriver.mjs).
//
// A test file says in one place which engines it runs in:
//
//   forEachEngine(BrowserEngines, (site) => { test(...) });
//
// and each engine's tests run under a heading of its name. CANTOPLEX_ENGINES
// (say "firefox" or "chromium,webkit") runs only those of them.

import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe } from 'node:test';
import { fileURLToPath } from 'node:url';

import { chromium, firefox } from 'playwright-core';

import { serveSite } from '../../../../scripts/serve-site.mjs';
import { startSoundServer } from './servers.mjs';
import { startWebKit } from './webdriver.mjs';

const Here = path.dirname(fileURLToPath(import.meta.url));
export const Repository = path.resolve(Here, '../../../..');
export const SiteFolder = process.env.CANTOPLEX_SITE ?? path.join(Repository, 'build/web/site');
const ChromiumPath = process.env.CHROMIUM ?? '/usr/bin/chromium';
const FirefoxPath = process.env.FIREFOX ?? '/usr/bin/firefox-esr';

// Every browser test runs in these two.
export const BrowserEngines = ['chromium', 'firefox'];
// The main journey runs in WebKit as well.
export const AllEngines = ['chromium', 'firefox', 'webkit'];
// For a test that needs the DevTools protocol, which only Chromium speaks.
export const ChromiumOnly = ['chromium'];

const Chosen = process.env.CANTOPLEX_ENGINES?.split(',').map((name) => name.trim());

// Each engine's browser with the options a test file asks for:
// { chromiumArgs: [...], firefoxPrefs: {...} }.
const Launchers = {
  async chromium({ chromiumArgs = [] }) {
    const browser = await chromium.launch({ executablePath: ChromiumPath, args: chromiumArgs });
    return { browser, close: () => browser.close() };
  },
  // Firefox speaks WebDriver BiDi to Playwright; its sound needs a sound
  // server, the test's own.
  async firefox({ firefoxPrefs = {} }) {
    const sound = await startSoundServer();
    try {
      const browser = await firefox.launch({
        channel: 'moz-firefox', executablePath: FirefoxPath, firefoxUserPrefs: firefoxPrefs,
        env: { ...process.env, ...sound.env },
      });
      return { browser, close: async () => { await browser.close(); await sound.close(); } };
    } catch (error) {
      await sound.close();
      throw error;
    }
  },
  async webkit() {
    const browser = await startWebKit();
    return { browser, close: () => browser.close() };
  },
};

// The site's server and one engine's browser, for one test file.
export async function startBrowser(engine = 'chromium', options = {}) {
  if (!fs.existsSync(path.join(SiteFolder, 'index.html'))) {
    throw new Error(`no site in ${SiteFolder}: bash scripts/web.sh build makes it`);
  }
  const server = await serveSite(options.siteFolder ?? SiteFolder, 0);
  const { browser, close } = await Launchers[engine](options).catch(async (error) => {
    await new Promise((resolve) => server.close(resolve));
    throw error;
  });
  const url = `http://127.0.0.1:${server.address().port}/`;
  return {
    engine,
    url,
    server,
    browser,
    // A fresh profile: its own storage, nothing kept from another.
    newProfile: (contextOptions = {}) => browser.newContext({ viewport: { width: 1280, height: 900 }, ...contextOptions }),
    async close() {
      await close();
      server.closeAllConnections?.();
      await new Promise((resolve) => server.close(resolve));
    },
  };
}

// The tests that body declares, once under each engine's name, with that
// engine's site (filled in before they run).
export function forEachEngine(engines, body, options = {}) {
  for (const engine of engines.filter((name) => !Chosen || Chosen.includes(name))) {
    describe(engine, () => {
      const site = { engine };
      before(async () => Object.assign(site, await startBrowser(engine, options)));
      after(async () => site.close?.());
      body(site);
    });
  }
}

// Waits until the program waits for a key with nothing left to take and
// the picture has stayed the same for a moment.
export async function settle(page) {
  await page.waitForFunction(() => {
    const state = window.cantoplexPage?.state();
    const quiet = state && (state.waitingFor === 'key' || state.waitingFor === 'idle') && state.keysWaiting === 0;
    if (!quiet) {
      window.settling = null;
      return false;
    }
    const now = performance.now();
    if (window.settling?.frames !== state.frames) {
      window.settling = { frames: state.frames, since: now };
      return false;
    }
    return now - window.settling.since > 150;
  }, null, { polling: 25, timeout: 20000 });
}

// Waits until an async question put to the page answers true. Playwright's
// waitForFunction takes the promise an async function returns for a true
// answer, so questions that await (the worker, the kept copies) come here.
export async function waitForAnswer(page, question, arg, { timeoutMs = 20000, pollMs = 50 } = {}) {
  const startMs = Date.now();
  while (!(await page.evaluate(question, arg))) {
    if (Date.now() - startMs > timeoutMs) throw new Error(`timed out after ${timeoutMs} ms waiting for ${question}`);
    await new Promise((resolve) => setTimeout(resolve, pollMs));
  }
}

export async function openProgram(context, url) {
  const page = await context.newPage();
  if (typeof page.problems !== 'function') {
    const problems = [];
    page.on('pageerror', (error) => problems.push(error.message));
    page.on('dialog', (dialog) => dialog.accept());
    page.problems = problems;
  }
  await page.goto(url);
  await settle(page);
  return page;
}

// What the page threw without handling it, in any engine.
export async function pageProblems(page) {
  return typeof page.problems === 'function' ? page.problems() : page.problems;
}

// The names of the script host's keys as the browser's keyboard has them.
const BrowserKeys = new Map([
  ['Esc', 'Escape'], ['Up', 'ArrowUp'], ['Down', 'ArrowDown'], ['Left', 'ArrowLeft'],
  ['Right', 'ArrowRight'], ['PgUp', 'PageUp'], ['PgDn', 'PageDown'], ['Ins', 'Insert'],
  ['Del', 'Delete'], ['KP8', 'Numpad8'], ['KP4', 'Numpad4'], ['KP6', 'Numpad6'],
  ['KP2', 'Numpad2'], ['Ctrl', 'Control'], ['Pause', 'Pause'], ['Break', 'Pause'],
]);

function browserKey(name) {
  return name.split('+').map((part) => BrowserKeys.get(part) ?? part).join('+');
}

// One step of a key session: { type: 'TUNE' } or { key: 'Enter' }, typed
// into the page, which then settles. { pageKey } names a key of the
// browser's to press in the page in place of the script host's key.
export async function pressStep(page, step) {
  if (step.type !== undefined) await page.keyboard.type(step.type);
  if (step.pageKey) await page.keyboard.press(step.pageKey);
  else for (const name of step.key ? step.key.split(' ') : []) await page.keyboard.press(browserKey(name));
  await settle(page);
}

// The bytes that pageFunction makes in the page (a typed array), brought
// over as base64 in pieces small enough to spread into one call.
async function bytesFromPage(page, pageFunction, arg) {
  const bytes = await page.evaluateHandle(pageFunction, arg);
  try {
    const base64 = await bytes.evaluate((data) => {
      let binary = '';
      for (let i = 0; i < data.length; i += 0x8000) binary += String.fromCharCode(...data.subarray(i, i + 0x8000));
      return btoa(binary);
    });
    return Buffer.from(base64, 'base64');
  } finally {
    await bytes.dispose();
  }
}

// The canvas as 640x350 RGBA bytes.
export async function canvasFrame(page) {
  return bytesFromPage(page, () => {
    const canvas = document.getElementById('screen');
    return canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
  });
}

// A PNG file as RGBA bytes, decoded by the browser itself.
export async function pngFrame(page, pngBytes) {
  return bytesFromPage(page, async (png) => {
    const bitmap = await createImageBitmap(await (await fetch(`data:image/png;base64,${png}`)).blob());
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    return context.getImageData(0, 0, bitmap.width, bitmap.height).data;
  }, pngBytes.toString('base64'));
}

// The pixels where two RGBA frames differ.
export function differingPixels(a, b) {
  if (a.length !== b.length) return Math.max(a.length, b.length) / 4;
  let count = 0;
  for (let i = 0; i < a.length; i += 4) {
    if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) ++count;
  }
  return count;
}

// Keeps the canvas's 640x350 picture for a look when a comparison fails.
export async function keepPicture(page, name) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'cantoplex-web-'));
  const file = path.join(folder, `${name}-ACTUAL.png`);
  const url = await page.evaluate(() => document.getElementById('screen').toDataURL('image/png'));
  fs.writeFileSync(file, Buffer.from(url.slice(url.indexOf(',') + 1), 'base64'));
  return file;
}

// The text of the screen's copy for screen readers, as the browser's
// accessibility tree gives it to them: read through the DevTools protocol,
// so in Chromium only; in another engine, as the region holds it.
export async function accessibleScreenText(page) {
  if (page.context().browser()?.browserType().name() !== 'chromium') {
    return page.evaluate(() => {
      const region = document.getElementById('screen-text');
      return { live: region.getAttribute('aria-live'), text: region.textContent };
    });
  }
  const session = await page.context().newCDPSession(page);
  try {
    const { nodes } = await session.send('Accessibility.getFullAXTree');
    const byId = new Map(nodes.map((node) => [node.nodeId, node]));
    const { node: region } = await session.send('DOM.describeNode', {
      objectId: (await session.send('Runtime.evaluate', { expression: 'document.getElementById("screen-text")' })).result.objectId,
    });
    const top = nodes.find((node) => node.backendDOMNodeId === region.backendNodeId);
    if (!top) throw new Error('the screen\'s text is not in the accessibility tree');
    const live = top.properties?.find((property) => property.name === 'live')?.value.value;
    const texts = [];
    const visit = (node) => {
      if (node.role?.value === 'StaticText' && !node.ignored) texts.push(node.name?.value ?? '');
      for (const child of node.childIds ?? []) visit(byId.get(child));
    };
    visit(top);
    return { live, text: texts.join('') };
  } finally {
    await session.detach();
  }
}

// Uploads [name, text] files through the page's upload field; the page's
// message about them.
export async function upload(page, files) {
  await page.evaluate(() => { document.getElementById('message').textContent = ''; });
  await page.locator('#upload').setInputFiles(files.map(([name, bytes]) => ({
    name, mimeType: 'text/plain', buffer: Buffer.from(bytes),
  })));
  await page.waitForFunction(() => document.getElementById('message').textContent !== '');
  const message = await page.locator('#message').textContent();
  await page.evaluate(() => { document.getElementById('message').textContent = ''; });
  return message;
}

// The bytes that the Download link of a file gives. Playwright sees a
// download through the DevTools protocol only: elsewhere the page reads
// its link's own address.
export async function downloadedFile(page, name) {
  const link = page.locator(`#files a[download="${name}"]`);
  if (page.context().browser()?.browserType().name() === 'chromium') {
    const [download] = await Promise.all([page.waitForEvent('download'), link.click()]);
    const chunks = [];
    for await (const chunk of await download.createReadStream()) chunks.push(chunk);
    return Buffer.concat(chunks);
  }
  return bytesFromPage(page, async (href) => new Uint8Array(await (await fetch(href)).arrayBuffer()),
                       await link.getAttribute('href'));
}

// The files of the folder with their text, as the page's own links give them.
export async function folderContents(page) {
  return page.evaluate(async () => {
    const files = {};
    for (const link of document.querySelectorAll('#files a[download]')) {
      files[link.download] = await (await fetch(link.href)).text();
    }
    return files;
  });
}
