// The page's stored folder as the tests see it: every IndexedDB write and
// delete of a page recorded with the code that made it, faults made at a
// chosen write, and the stored entries read straight from the database.

// The database and store the page keeps its folder in.
export const Database = '/cantoplex';
export const Store = 'FILE_DATA';
export const Folder = '/cantoplex';

// Runs in the page before its own scripts. window.cantoplexStorage holds
// the log ({ op, key, caller }) and the faults to make: { op, at, kind },
// "at" counting that op's calls from 1 after the fault was armed, "kind"
// one of 'throw' (the call throws), 'abort' (the transaction is aborted
// just after the call), 'full' (the call throws as a full quota does).
// With { refuse: 'denied' } every open of the database fails as the
// browser's "sites can't save data" makes it fail.
function storageRecorder({ refuse }) {
  const record = { log: [], faults: [], counts: {} };
  window.cantoplexStorage = record;
  const arm = (faults) => {
    record.faults = faults;
    record.counts = {};
  };
  record.arm = arm;

  // The frames nearest the call, this wrapper's among them, in either
  // engine's way of writing a stack.
  const callerOf = () => (new Error().stack ?? '').split('\n').slice(0, 6).map((line) => line.trim()).join(' < ');
  const wrap = (op) => {
    const original = IDBObjectStore.prototype[op];
    IDBObjectStore.prototype[op] = function recorded(...args) {
      const key = op === 'put' || op === 'add' ? args[1] : args[0];
      record.log.push({ op, key: key === undefined ? null : String(key), caller: callerOf() });
      record.counts[op] = (record.counts[op] ?? 0) + 1;
      const fault = record.faults.find((f) => f.op === op && f.at === record.counts[op]);
      if (fault?.kind === 'throw') throw new DOMException('the test made this write fail', 'UnknownError');
      if (fault?.kind === 'full') throw new DOMException('the test filled the quota', 'QuotaExceededError');
      const request = original.apply(this, args);
      if (fault?.kind === 'abort') this.transaction.abort();
      return request;
    };
  };
  for (const op of ['put', 'add', 'delete', 'clear']) wrap(op);

  if (refuse === 'denied') {
    IDBFactory.prototype.open = function refused() {
      const request = {
        onsuccess: null, onerror: null, onupgradeneeded: null, onblocked: null, result: undefined,
        error: new DOMException('The user denied permission to access the database.', 'UnknownError'),
        addEventListener(type, listener) { this[`on${type}`] = listener; },
        removeEventListener() {},
      };
      setTimeout(() => {
        const event = { type: 'error', target: request, preventDefault() {}, stopPropagation() {} };
        request.onerror?.(event);
      }, 0);
      return request;
    };
  }
}

// Records every page of the context; refuse as storageRecorder says.
export async function recordStorage(context, { refuse = null } = {}) {
  await context.addInitScript(storageRecorder, { refuse });
}

// Makes the database exist at a version newer than the page's, before the
// page opens it (an init script of the context, for its next page).
export async function storeNewerDatabase(context) {
  await context.addInitScript(({ name }) => {
    // Not in a page's first blank document, which has no storage.
    if (location.protocol !== 'http:') return;
    const request = indexedDB.open(name, 1000);
    request.onupgradeneeded = () => request.result.createObjectStore('FILE_DATA');
    request.onsuccess = () => request.result.close();
  }, { name: Database });
}

export function storageLog(page) {
  return page.evaluate(() => window.cantoplexStorage.log.slice());
}

// Arms the faults (see storageRecorder) for the page's next writes.
export function armFaults(page, faults) {
  return page.evaluate((list) => window.cantoplexStorage.arm(list), faults);
}

// The stored entries: { NAME: text } for every key of the store, hidden
// names included, without the folder's part.
export function storedEntries(page) {
  return page.evaluate(async ({ name, store, folder }) => {
    if (indexedDB.databases && !(await indexedDB.databases()).some((known) => known.name === name)) return {};
    const db = await new Promise((resolve, reject) => {
      const request = indexedDB.open(name);
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
    try {
      if (!db.objectStoreNames.contains(store)) return {};
      const [keys, values] = await new Promise((resolve, reject) => {
        const transaction = db.transaction(store, 'readonly');
        const keysRequest = transaction.objectStore(store).getAllKeys();
        const valuesRequest = transaction.objectStore(store).getAll();
        transaction.oncomplete = () => resolve([keysRequest.result, valuesRequest.result]);
        transaction.onerror = () => reject(transaction.error);
      });
      const entries = {};
      keys.forEach((key, i) => {
        const contents = values[i]?.contents;
        entries[String(key).slice(folder.length + 1)] = contents ? new TextDecoder().decode(contents) : null;
      });
      return entries;
    } finally {
      db.close();
    }
  }, { name: Database, store: Store, folder: Folder });
}

// Chromium only: limits the storage of the page's origin before anything
// is stored, the one moment at which the browser takes the limit exactly.
// The limit lasts while its DevTools session does, on a blank page kept
// open beside the program's.
export async function limitQuota(context, url, bytes) {
  const blank = await context.newPage();
  const session = await context.newCDPSession(blank);
  await session.send('Storage.overrideQuotaForOrigin', { origin: new URL(url).origin, quotaSize: bytes });
}

// Fills the origin's storage with a database of its own, with random
// (incompressible) bytes in writes of 64 KB, then smaller ones down to
// smallestBytes, each size until the browser refuses one as over the
// quota; the bytes written.
export function fillStorage(page, smallestBytes) {
  return page.evaluate(async (smallest) => {
    const db = await new Promise((resolve, reject) => {
      const request = indexedDB.open('filler');
      request.onupgradeneeded = () => request.result.createObjectStore('chunks');
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
    let written = 0;
    const write = (size) => new Promise((resolve, reject) => {
      const transaction = db.transaction('chunks', 'readwrite');
      transaction.objectStore('chunks').put(crypto.getRandomValues(new Uint8Array(size)), written);
      transaction.oncomplete = () => resolve(true);
      transaction.onabort = () => (transaction.error?.name === 'QuotaExceededError' ? resolve(false) : reject(transaction.error));
    });
    for (let size = 65536; size >= smallest; size /= 8) {
      while (await write(size)) written += size;
    }
    db.close();
    return written;
  }, smallestBytes);
}
