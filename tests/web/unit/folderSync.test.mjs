// What a tab writes out to the stored folder and takes in from it, when
// other tabs of the page keep the same folder: nothing another tab added or
// changed is ever removed or overwritten by a tab that left it alone.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { persistPlan, pullPlan } from '../../../web/folderSync.js';

// Sets as "PATH@TIME ..." for short tables.
function set(text) {
  return new Map(text.split(' ').filter(Boolean).map((item) => {
    const [path, time] = item.split('@');
    return [path, Number(time)];
  }));
}

test('a tab writes out what changed in it, and removes only what it deleted', async (t) => {
  const cases = [
    // what,                                    local,      remote,    known,      store,   remove
    ['a new file is stored', 'A@5', '', '', ['A'], []],
    ['a changed file is stored over the old', 'A@7', 'A@5', 'A@5', ['A'], []],
    ['a file left alone is not written again', 'A@5', 'A@5', 'A@5', [], []],
    ['another tab\'s newer version stays', 'A@5', 'A@9', 'A@5', [], []],
    ['another tab\'s new file stays', 'A@5', 'A@5 B@6', 'A@5', [], []],
    ['a file deleted here is removed', '', 'A@5', 'A@5', [], ['A']],
    ['a file deleted here but saved since in another tab stays', '', 'A@9', 'A@5', [], []],
    ['a file deleted here and elsewhere is no more work', '', '', 'A@5', [], []],
  ];
  for (const [what, local, remote, known, store, remove] of cases) {
    await t.test(what, () => {
      assert.deepEqual(persistPlan(set(local), set(remote), set(known)), { store, remove });
    });
  }
});

test('a tab takes in what other tabs changed, where it left the file alone', async (t) => {
  const cases = [
    // what,                                    local,      remote,    known,      load,    remove
    ['another tab\'s new file comes in', 'A@5', 'A@5 B@6', 'A@5', ['B'], []],
    ['another tab\'s newer version comes in', 'A@5', 'A@9', 'A@5', ['A'], []],
    ['a file changed here too keeps this tab\'s version', 'A@7', 'A@9', 'A@5', [], []],
    ['a file another tab deleted goes', 'A@5', '', 'A@5', [], ['A']],
    ['a file another tab deleted but changed here stays', 'A@7', '', 'A@5', [], []],
    ['a file new here is kept', 'A@5 B@8', 'A@5', 'A@5', [], []],
    ['everything stored comes into an empty folder', '', 'A@5 B@6', '', ['A', 'B'], []],
  ];
  for (const [what, local, remote, known, load, remove] of cases) {
    await t.test(what, () => {
      assert.deepEqual(pullPlan(set(local), set(remote), set(known)), { load, remove });
    });
  }
});

test('folders come before their files when stored, and after them when removed', () => {
  const written = persistPlan(set('/f/SUB/B@2 /f/SUB@2 /f/A@1'), set(''), set(''));
  assert.deepEqual(written.store, ['/f/A', '/f/SUB', '/f/SUB/B']);
  const removed = pullPlan(set('/f/SUB@2 /f/SUB/B@2'), set(''), set('/f/SUB@2 /f/SUB/B@2'));
  assert.deepEqual(removed.remove, ['/f/SUB/B', '/f/SUB']);
});
