// The page in headless Chromium (the system's own, never a downloaded one),
// served from the built site on this machine only.

import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

import { serveSite } from '../../../../scripts/serve-site.mjs';

const Here = path.dirname(fileURLToPath(import.meta.url));
export const Repository = path.resolve(Here, '../../../..');
export const SiteFolder = process.env.CANTOPLEX_SITE ?? path.join(Repository, 'build/web/site');
const ChromiumPath = process.env.CHROMIUM ?? '/usr/bin/chromium';

// The site's server and a browser, for one test file.
export async function startBrowser() {
  if (!fs.existsSync(path.join(SiteFolder, 'index.html'))) {
    throw new Error(`no site in ${SiteFolder}: bash scripts/web.sh build makes it`);
  }
  const server = await serveSite(SiteFolder, 0);
  const browser = await chromium.launch({ executablePath: ChromiumPath });
  const url = `http://127.0.0.1:${server.address().port}/`;
  return {
    engine: 'chromium',
    url,
    browser,
    // A fresh profile: its own storage, nothing kept from another; options
    // of the browser's context (a viewport, a touch screen) as asked.
    newProfile: (options = {}) => browser.newContext({ viewport: { width: 1280, height: 900 }, ...options }),
    async close() {
      await browser.close();
      await new Promise((resolve) => server.close(resolve));
    },
  };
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

export async function openProgram(context, url) {
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  page.on('dialog', (dialog) => dialog.accept());
  page.problems = problems;
  await page.goto(url);
  await settle(page);
  return page;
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
// accessibility tree gives it to them.
export async function accessibleScreenText(page) {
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
  await page.locator('#upload').setInputFiles(files.map(([name, bytes]) => ({
    name, mimeType: 'text/plain', buffer: Buffer.from(bytes),
  })));
  await page.waitForFunction(() => document.getElementById('message').textContent !== '');
  const message = await page.locator('#message').textContent();
  await page.evaluate(() => { document.getElementById('message').textContent = ''; });
  return message;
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
