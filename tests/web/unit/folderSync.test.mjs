// What a tab stores in the stored folder and takes in from it, when other
// tabs of the page keep the same folder: nothing another tab added or
// changed is ever removed or overwritten by a tab that left it alone, a
// failed store leaves the folder as the storage holds it, and only the
// files the program can open are ever stored.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { createFolderSync, exchangePlan } from '../../../web/folderSync.js';

// Sets as "PATH@TIME ..." for short tables.
function set(text) {
  return new Map(text.split(' ').filter(Boolean).map((item) => {
    const [path, time] = item.split('@');
    return [path, Number(time)];
  }));
}

const Nothing = { put: [], remove: [], load: [], unload: [] };

test('a tab stores what changed in it, removes only what it deleted, and takes in the rest', async (t) => {
  const cases = [
    // what, local, remote, known, the plan's lists that are not empty
    ['a new file is stored', 'A@5', '', '', { put: ['A'] }],
    ['a changed file is stored over the old', 'A@7', 'A@5', 'A@5', { put: ['A'] }],
    ['a file left alone is not written again', 'A@5', 'A@5', 'A@5', {}],
    ['a file changed here and in another tab keeps this tab\'s version', 'A@7', 'A@9', 'A@5', { put: ['A'] }],
    ['a file of the same name new in both keeps this tab\'s version', 'A@7', 'A@9', '', { put: ['A'] }],
    ['a file deleted here is removed', '', 'A@5', 'A@5', { remove: ['A'] }],
    ['a file deleted here but saved since in another tab comes back', '', 'A@9', 'A@5', { load: ['A'] }],
    ['a file deleted here and elsewhere is no more work', '', '', 'A@5', {}],
    ['another tab\'s new file comes in', 'A@5', 'A@5 B@6', 'A@5', { load: ['B'] }],
    ['another tab\'s newer version comes in', 'A@5', 'A@9', 'A@5', { load: ['A'] }],
    ['a file another tab deleted goes', 'A@5', '', 'A@5', { unload: ['A'] }],
    ['everything stored comes into an empty folder', '', 'A@5 B@6', '', { load: ['A', 'B'] }],
    ['all at once, each in order', 'A@7 D@5', 'B@6 C@5 D@9', 'B@5 C@5 D@5',
      { put: ['A'], remove: ['C'], load: ['B', 'D'] }],
  ];
  for (const [what, local, remote, known, expected] of cases) {
    await t.test(what, () => {
      assert.deepEqual(exchangePlan(set(local), set(remote), set(known), { store: true }), { ...Nothing, ...expected });
    });
  }
});

test('only taking in, a tab leaves its own changes for its next store', async (t) => {
  const cases = [
    ['a file changed here stays unstored', 'A@7', 'A@5', 'A@5', {}],
    ['a file changed here and elsewhere is not taken in', 'A@7', 'A@9', 'A@5', {}],
    ['a file deleted here is not removed', '', 'A@5', 'A@5', {}],
    ['a file another tab deleted but changed here stays', 'A@7', '', 'A@5', {}],
    ['another tab\'s new file comes in', 'A@7', 'B@6', '', { load: ['B'] }],
  ];
  for (const [what, local, remote, known, expected] of cases) {
    await t.test(what, () => {
      assert.deepEqual(exchangePlan(set(local), set(remote), set(known), { store: false }), { ...Nothing, ...expected });
    });
  }
});

// ---- Tabs over one stored folder -------------------------------------------

const Folder = '/cp';

// emscripten's files as far as the sync uses them: one folder of files
// whose times come from a clock that moves a millisecond at each write.
function fakeFiles(clock) {
  const files = new Map();
  const missing = () => Object.assign(new Error('no such file'), { code: 'ENOENT' });
  const at = (path) => {
    if (!files.has(path)) throw missing();
    return files.get(path);
  };
  return {
    readdir: () => ['.', '..', ...[...files.keys()].map((path) => path.slice(path.lastIndexOf('/') + 1))],
    stat: (path) => ({ mode: at(path).mode, mtime: new Date(at(path).ms) }),
    isFile: (mode) => (mode & 0o170000) === 0o100000,
    readFile: (path) => new Uint8Array(at(path).bytes),
    writeFile(path, bytes) {
      files.set(path, { bytes: Uint8Array.from(typeof bytes === 'string' ? Buffer.from(bytes) : bytes), mode: 0o100666, ms: clock.tick() });
    },
    chmod: (path, mode) => { at(path).mode = 0o100000 | mode; },
    utime: (path, atime, mtime) => { at(path).ms = mtime; },
    rename(from, to) {
      files.set(to, at(from));
      files.delete(from);
    },
    unlink(path) {
      at(path);
      files.delete(path);
    },
    analyzePath: (path) => ({ exists: files.has(path) }),
    text: (path) => (files.has(path) ? Buffer.from(files.get(path).bytes).toString() : undefined),
    names: () => [...files.keys()].map((path) => path.slice(path.lastIndexOf('/') + 1)).sort(),
  };
}

// One stored folder, shared by the tabs' stores: a transaction sees it as
// it was when the transaction began and changes it only when it completes.
// fault(op, key) may make a write fail; beforeCommit runs just before.
function fakeDatabase() {
  const database = { entries: new Map(), fault: () => null, beforeCommit: () => {} };
  database.store = () => ({
    transact(mode, work) {
      return new Promise((resolve, reject) => {
        const entries = new Map(database.entries);
        let failure = null;
        const later = (answer) => queueMicrotask(() => {
          try {
            answer();
          } catch (error) {
            failure ??= error;
          }
        });
        const write = (op, key, change, then) => {
          if (mode !== 'readwrite') failure ??= new Error('a write in a read-only transaction');
          failure ??= database.fault(op, key);
          change();
          later(() => then?.());
        };
        const operations = {
          get: (key, then) => later(() => then(entries.get(key))),
          put: (key, entry, then) => write('put', key, () => entries.set(key, entry), then),
          delete: (key, then) => write('delete', key, () => entries.delete(key), then),
          times: (then) => later(() => then(new Map([...entries].map(([key, entry]) => [key, entry.timestamp.getTime()])))),
        };
        const finish = work(operations);
        // Every answer is a microtask: they have all run before a timer.
        setTimeout(() => {
          database.beforeCommit();
          if (failure) {
            reject(failure);
            return;
          }
          database.entries = entries;
          resolve(finish?.());
        }, 0);
      });
    },
    close() {},
  });
  database.texts = () => Object.fromEntries([...database.entries].map(([key, entry]) => [key.slice(Folder.length + 1), Buffer.from(entry.contents).toString()]));
  return database;
}

function tabOf(database, clock) {
  const files = fakeFiles(clock);
  const sync = createFolderSync(files, Folder, database.store());
  return { files, sync, save: (name, text) => files.writeFile(`${Folder}/${name}`, text) };
}

function rig() {
  let ms = 1000;
  const clock = { tick: () => ++ms };
  const database = fakeDatabase();
  return { database, tab: () => tabOf(database, clock) };
}

test('two tabs: each keeps what the other stored, and a delete removes only what its tab deleted', async () => {
  const { database, tab } = rig();
  const first = tab();
  const second = tab();
  await first.sync.load();
  await second.sync.load();
  first.save('MINE.SND', 'mine');
  second.save('DROP.SND', 'drop');
  await second.sync.persist();
  // The first tab has not taken in DROP.SND: its store leaves it.
  await first.sync.persist();
  assert.deepEqual(database.texts(), { 'MINE.SND': 'mine', 'DROP.SND': 'drop' });
  assert.deepEqual(first.files.names(), ['DROP.SND', 'MINE.SND'], 'the store took the other tab\'s file in');

  // The second tab saves MINE.SND anew while the first deletes it: the
  // newer save stays, and comes back into the first tab.
  await second.sync.pull();
  second.save('MINE.SND', 'mine again');
  await second.sync.persist();
  first.files.unlink(`${Folder}/MINE.SND`);
  await first.sync.persist();
  assert.equal(database.texts()['MINE.SND'], 'mine again');
  assert.equal(first.files.text(`${Folder}/MINE.SND`), 'mine again');

  // A delete the other tab had not seen coming goes there too.
  first.files.unlink(`${Folder}/DROP.SND`);
  await first.sync.persist();
  assert.equal(await second.sync.pull(), 1);
  assert.deepEqual(second.files.names(), ['MINE.SND']);
  assert.deepEqual(Object.keys(database.texts()), ['MINE.SND']);
});

test('a failed store leaves the folder as the storage holds it', async (t) => {
  const Stored = { 'TUNE.SND': 'old', 'KEEP.SND': 'keep' };
  const cases = [
    // what, the change, the write that fails
    ['a changed file', (tab) => tab.save('TUNE.SND', 'new'), 'put'],
    ['a new file', (tab) => tab.save('NEW.SND', 'new'), 'put'],
    ['a deleted file', (tab) => tab.files.unlink(`${Folder}/TUNE.SND`), 'delete'],
  ];
  for (const [what, change, op] of cases) {
    await t.test(what, async () => {
      const { database, tab } = rig();
      const first = tab();
      await first.sync.load();
      for (const [name, text] of Object.entries(Stored)) first.save(name, text);
      await first.sync.persist();
      change(first);
      const full = Object.assign(new Error('quota'), { name: 'QuotaExceededError' });
      database.fault = (failing) => (failing === op ? full : null);
      await assert.rejects(first.sync.persist(), (error) => error === full, 'the storage\'s own failure reaches the caller');
      assert.deepEqual(database.texts(), Stored);
      const folder = Object.fromEntries(first.files.names().map((name) => [name, first.files.text(`${Folder}/${name}`)]));
      assert.deepEqual(folder, Stored);
      // Once the storage takes writes again, nothing is left to store.
      database.fault = () => null;
      assert.equal(await first.sync.persist(), 0);
    });
  }
});

test('hidden files are never stored, and those earlier pages left are removed at the start', async () => {
  const { database, tab } = rig();
  const old = tab();
  await old.sync.load();
  old.save('TUNE.SND', 'tune');
  await old.sync.persist();
  // An earlier page's save in the making, stored by it.
  database.entries.set(`${Folder}/.TUNE.SND~250c1078`, { timestamp: new Date(5), mode: 0o100600, contents: Buffer.from('x') });

  const next = tab();
  assert.equal(await next.sync.load(), 1, 'one leftover removed');
  assert.deepEqual(next.files.names(), ['TUNE.SND']);
  next.save('.TUNE.SND~1234abcd', 'a save in the making');
  assert.equal(await next.sync.persist(), 0);
  assert.deepEqual(Object.keys(database.texts()), ['TUNE.SND']);
});

test('a file taken in never replaces one the folder changed while it was read', async () => {
  const { database, tab } = rig();
  const first = tab();
  const second = tab();
  await first.sync.load();
  await second.sync.load();
  second.save('TUNE.SND', 'the other tab\'s');
  await second.sync.persist();
  // The first tab's program saves TUNE.SND while the storage is read.
  database.beforeCommit = () => {
    database.beforeCommit = () => {};
    first.save('TUNE.SND', 'saved here meanwhile');
  };
  await first.sync.pull();
  assert.equal(first.files.text(`${Folder}/TUNE.SND`), 'saved here meanwhile');
  await first.sync.persist();
  assert.equal(database.texts()['TUNE.SND'], 'saved here meanwhile');
});
