// The page's service worker keeps exactly one whole build: its install keeps
// every file, a newer build's worker drops the older copy, and requests an
// older worker is still answering never bring that copy back.

import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';
import vm from 'node:vm';

const Source = fs.readFileSync(
  path.join(path.dirname(fileURLToPath(import.meta.url)), '../../../web/service-worker.js'), 'utf8');
const Origin = 'https://tunes.example';

// An answer as a server gives it, good to keep.
const answer = (text) => ({ ok: true, text, clone: () => answer(text) });

// The browser's store of kept copies, shared by every worker of the origin.
function fakeCaches() {
  const stores = new Map();
  const keyOf = (request, ignoreSearch) => {
    const url = new URL(typeof request === 'string' ? request : request.url, `${Origin}/`);
    if (ignoreSearch) url.search = '';
    return url.href;
  };
  const cacheOf = (entries) => ({
    async addAll(requests) {
      for (const request of requests) entries.set(keyOf(request), answer(`kept ${keyOf(request)}`));
    },
    async put(request, response) {
      entries.set(keyOf(request), response);
    },
  });
  return {
    stores,
    async open(name) {
      if (!stores.has(name)) stores.set(name, new Map());
      return cacheOf(stores.get(name));
    },
    async keys() {
      return [...stores.keys()];
    },
    async delete(name) {
      return stores.delete(name);
    },
    async match(request, { ignoreSearch = false } = {}) {
      for (const entries of stores.values()) {
        for (const [key, response] of entries) {
          if (keyOf(key, ignoreSearch) === keyOf(request, ignoreSearch)) return response;
        }
      }
      return undefined;
    },
  };
}

// One worker of a build stamped with version and files, run on the shared
// store; fetch answers as the test's network does.
function startWorker(caches, network, version, files = ['index.html', 'cantoplex.wasm']) {
  const listeners = new Map();
  const stamped = Source.replace(
    "const Site = { version: 'unstamped', files: [] };", `const Site = ${JSON.stringify({ version, files })};`);
  assert.notEqual(stamped, Source, 'the worker has the line the build stamps');
  const self = {
    location: new URL(`${Origin}/service-worker.js`),
    addEventListener: (type, listener) => listeners.set(type, listener),
    skipWaiting: async () => {},
    clients: { claim: async () => {} },
  };
  // A worker's relative addresses are its own folder's.
  const WorkerRequest = class extends Request {
    constructor(input, init) {
      super(new URL(input, self.location), init);
    }
  };
  vm.runInNewContext(stamped, { self, caches, fetch: (request) => network(request), Request: WorkerRequest, URL });
  const dispatch = async (type, event) => {
    let done;
    listeners.get(type)({ ...event, waitUntil: (p) => { done = p; }, respondWith: (p) => { done = p; } });
    return done;
  };
  return {
    install: () => dispatch('install', {}),
    activate: () => dispatch('activate', {}),
    fetch: (url) => dispatch('fetch', { request: new Request(`${Origin}/${url}`) }),
  };
}

const online = async (request) => answer(`network ${request.url}`);
const offline = async () => {
  throw new TypeError('Failed to fetch');
};

test('a new build replaces the kept copy, and an old worker still answering does not bring it back', async () => {
  const caches = fakeCaches();
  const first = startWorker(caches, online, 'first');
  await first.install();
  await first.activate();

  // The old worker is answering the page's last requests while the new one
  // takes over: they finish after the new one has dropped the old copy.
  let releaseLate;
  const late = new Promise((resolve) => { releaseLate = resolve; });
  const slowFirst = startWorker(caches, async (request) => {
    await late;
    return online(request);
  }, 'first');
  const answering = slowFirst.fetch('cantoplex.wasm');

  const second = startWorker(caches, online, 'second');
  await second.install();
  await second.activate();
  releaseLate();
  assert.equal((await answering).text, `network ${Origin}/cantoplex.wasm`);

  assert.deepEqual(await caches.keys(), ['cantoplex-second']);
  assert.deepEqual([...caches.stores.get('cantoplex-second').keys()].sort(),
    [`${Origin}/`, `${Origin}/cantoplex.wasm`, `${Origin}/index.html`]);
});

test('the network answers first; without it the kept file answers whatever settings ride in the address', async () => {
  const caches = fakeCaches();
  const worker = startWorker(caches, online, 'one');
  await worker.install();
  await worker.activate();
  assert.equal((await worker.fetch('index.html?keyboard=us')).text, `network ${Origin}/index.html?keyboard=us`);

  const away = startWorker(caches, offline, 'one');
  assert.equal((await away.fetch('index.html?keyboard=us')).text, `kept ${Origin}/index.html`);
  assert.equal((await away.fetch('?keyboard=us')).text, `kept ${Origin}/`);
  await assert.rejects(away.fetch('never-kept.js'), TypeError);
});
