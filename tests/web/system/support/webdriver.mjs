// WebKitGTK's MiniBrowser through WebKitWebDriver (the W3C WebDriver
// protocol over HTTP), under an X server of the test's own. Each profile is
// one WebDriver session: a MiniBrowser of its own, whose storage lasts as
// long as the session. Its page answers the part of the Playwright page
// that the tests use, so that the same steps run in every engine.

import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { freePort, startListening, startSoundServer, startXServer } from './servers.mjs';

const MiniBrowser = process.env.MINIBROWSER ?? '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const PollMs = 25;
const LoadAttempts = 5;
const SessionOpenMs = 60000;
const SessionAttempts = 3;
const RetryPauseMs = 100;

// The W3C keys of the browser's key names that the tests press.
const Keys = new Map([
  ['Backspace', '\uE003'], ['Tab', '\uE004'], ['Enter', '\uE006'], ['Shift', '\uE008'],
  ['Control', '\uE009'], ['Alt', '\uE00A'], ['Pause', '\uE00B'], ['Escape', '\uE00C'],
  ['Space', ' '], ['PageUp', '\uE00E'], ['PageDown', '\uE00F'], ['End', '\uE010'], ['Home', '\uE011'],
  ['ArrowLeft', '\uE012'], ['ArrowUp', '\uE013'], ['ArrowRight', '\uE014'], ['ArrowDown', '\uE015'],
  ['Insert', '\uE016'], ['Delete', '\uE017'], ['Backslash', '\\'],
  ...Array.from({ length: 10 }, (_, i) => [`Numpad${i}`, String.fromCharCode(0xE01A + i)]),
  ...Array.from({ length: 12 }, (_, i) => [`F${i + 1}`, String.fromCharCode(0xE031 + i)]),
]);

function keyValue(name) {
  const key = Keys.get(name) ?? (/^Key([A-Z])$/.exec(name)?.[1].toLowerCase()) ?? name;
  if ([...key].length !== 1) throw new Error(`no WebDriver key for "${name}"`);
  return key;
}

class WebDriverError extends Error {}

// The driver's answer to ask(), asked again up to `attempts` times in all
// while it fails in a way the driver is known to fail now and then.
async function askAgain(attempts, transient, ask) {
  for (let attempt = 1; ; attempt += 1) {
    try {
      return await ask();
    } catch (error) {
      if (attempt === attempts || !transient(error)) throw error;
      console.warn(`WebKitWebDriver failed (${error.message}): asked again`);
      await new Promise((resolve) => setTimeout(resolve, RetryPauseMs));
    }
  }
}

async function call(base, method, route, body, { timeoutMs } = {}) {
  const response = await fetch(`${base}${route}`, {
    method,
    headers: { 'content-type': 'application/json' },
    body: body === undefined ? undefined : JSON.stringify(body),
    signal: timeoutMs === undefined ? undefined : AbortSignal.timeout(timeoutMs),
  });
  const answer = await response.json();
  if (!response.ok) throw new WebDriverError(`${method} ${route}: ${answer.value?.error}: ${answer.value?.message}`);
  return answer.value;
}

// A function and its argument as a script for "execute async": the answer
// comes back as { value } or { error }, so that a page's error is the
// test's error with its message.
function asyncScript(pageFunction) {
  return `const done = arguments[arguments.length - 1];
    Promise.resolve().then(() => (${pageFunction})(arguments[0]))
      .then((value) => done({ value: value === undefined ? null : value }),
            (error) => done({ error: String(error && error.stack || error) }));`;
}

const uploadFolders = [];
process.on('exit', () => {
  for (const folder of uploadFolders) fs.rmSync(folder, { recursive: true, force: true });
});

class Locator {
  constructor(page, selector) {
    this.page = page;
    this.selector = selector;
  }

  async element() {
    const found = await this.page.session('POST', '/element', { using: 'css selector', value: this.selector });
    return Object.values(found)[0];
  }

  textContent() {
    return this.page.evaluate((s) => document.querySelector(s)?.textContent ?? null, this.selector);
  }

  allTextContents() {
    return this.page.evaluate((s) => [...document.querySelectorAll(s)].map((e) => e.textContent), this.selector);
  }

  getAttribute(name) {
    return this.page.evaluate(([s, n]) => document.querySelector(s)?.getAttribute(n) ?? null, [this.selector, name]);
  }

  isChecked() {
    return this.page.evaluate((s) => document.querySelector(s).checked, this.selector);
  }

  async click() {
    await this.page.session('POST', `/element/${await this.element()}/click`, {});
  }

  // Files for a file field: WebDriver takes paths on this machine. The page
  // reads them after the field has changed, which may be after the driver
  // has answered: they stay until the tests end.
  async setInputFiles(files) {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'cantoplex-upload-'));
    uploadFolders.push(folder);
    const paths = files.map(({ name, buffer }) => {
      const file = path.join(folder, name);
      fs.writeFileSync(file, buffer);
      return file;
    });
    await this.page.session('POST', `/element/${await this.element()}/value`, { text: paths.join('\n') });
  }
}

class Page {
  constructor(base, sessionId) {
    this.session = (method, route, body) => call(base, method, `/session/${sessionId}${route}`, body);
    this.keyboard = {
      press: (keys) => this.pressKeys(keys),
      type: (text) => this.perform([...text].flatMap((c) => [{ type: 'keyDown', value: c }, { type: 'keyUp', value: c }])),
    };
    this.currentUrl = 'about:blank';
  }

  on() {}  // page errors: see problems()

  // The address as it was when the page loaded.
  url() {
    return this.currentUrl;
  }

  async goto(url) {
    await this.session('POST', '/url', { url });
    await this.afterLoad();
  }

  async reload() {
    await this.session('POST', '/refresh', {});
    await this.afterLoad();
  }

  // What the page threw or rejected without handling it since it loaded,
  // caught from the moment the driver could look. Under load the driver
  // now and then answers the first script after a load with "Could not
  // parse script result": the watch is set up only once, so it can be
  // asked again.
  async afterLoad() {
    this.currentUrl = await this.session('GET', '/url');
    const watch = () => {
      if (window.pageProblems) return;
      window.pageProblems = [];
      window.addEventListener('error', (event) => window.pageProblems.push(event.message));
      window.addEventListener('unhandledrejection', (event) => window.pageProblems.push(String(event.reason)));
    };
    await askAgain(LoadAttempts, (error) => String(error.message).includes('Could not parse script result'),
                   () => this.evaluate(watch));
  }

  problems() {
    return this.evaluate(() => window.pageProblems ?? []);
  }

  async evaluate(pageFunction, arg) {
    const answer = await this.session('POST', '/execute/async', {
      script: asyncScript(pageFunction), args: [arg === undefined ? null : arg],
    });
    if (answer.error !== undefined) throw new Error(`in the page: ${answer.error}`);
    return answer.value;
  }

  async waitForFunction(pageFunction, arg, { timeout = 30000 } = {}) {
    const startMs = Date.now();
    for (;;) {
      if (await this.evaluate(pageFunction, arg)) return;
      if (Date.now() - startMs > timeout) throw new Error(`timed out after ${timeout} ms waiting for ${pageFunction}`);
      await this.waitForTimeout(PollMs);
    }
  }

  waitForTimeout(ms) {
    return new Promise((resolve) => setTimeout(resolve, ms));
  }

  locator(selector) {
    return new Locator(this, selector);
  }

  perform(actions) {
    return this.session('POST', '/actions', { actions: [{ type: 'key', id: 'keyboard', actions }] });
  }

  // "Control+Backslash": the modifiers held while the last key is pressed.
  pressKeys(keys) {
    const values = keys.split('+').map(keyValue);
    return this.perform([
      ...values.map((value) => ({ type: 'keyDown', value })),
      ...values.reverse().map((value) => ({ type: 'keyUp', value })),
    ]);
  }
}

// A new session, its MiniBrowser started. On a loaded machine of two
// cores the driver once waited for a MiniBrowser that never came, until
// the request's own limit (300 s): a session not open within
// SessionOpenMs is asked for again, which the driver answers at once.
async function openSession(base) {
  const capabilities = {
    alwaysMatch: {
      'webkitgtk:browserOptions': { binary: MiniBrowser, args: ['--automation'] },
      unhandledPromptBehavior: 'accept',
    },
  };
  const opened = await askAgain(SessionAttempts, (error) => error.name === 'TimeoutError',
                                () => call(base, 'POST', '/session', { capabilities }, { timeoutMs: SessionOpenMs }));
  return opened.sessionId;
}

// The driver, an X server and a sound server for one test file; each
// newProfile() opens a MiniBrowser of its own.
export async function startWebKit() {
  const xServer = await startXServer();
  const sound = await startSoundServer();
  const port = await freePort();
  const base = `http://127.0.0.1:${port}`;
  const driver = await startListening('WebKitWebDriver', [`--port=${port}`, '--host=127.0.0.1'], {
    port,
    env: { DISPLAY: xServer.display, ...sound.env },
    ready: async () => (await call(base, 'GET', '/status')).ready,
  }).catch(async (error) => {
    await sound.close();
    await xServer.close();
    throw new Error(`${error.message} (is webkit2gtk-driver installed? bash scripts/install-deps.sh)`);
  });
  const sessions = new Set();
  return {
    async newContext() {
      const sessionId = await openSession(base);
      sessions.add(sessionId);
      const page = new Page(base, sessionId);
      let opened = false;
      return {
        // One page per profile: the session's window.
        async newPage() {
          if (opened) throw new Error('a WebKit profile of the tests has one page');
          opened = true;
          return page;
        },
        async close() {
          sessions.delete(sessionId);
          await call(base, 'DELETE', `/session/${sessionId}`);
        },
      };
    },
    version: () => 'WebKitGTK',
    async close() {
      for (const sessionId of sessions) await call(base, 'DELETE', `/session/${sessionId}`).catch(() => {});
      await driver.close();
      await sound.close();
      await xServer.close();
    },
  };
}
