// The page's settings: the address sets them and is remembered, the
// browser's storage keeps them otherwise, and anything unknown or a
// storage that refuses leaves the defaults.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { loadSettings, queryWith, saveSetting } from '../../../web/settings.js';

function memoryStorage(entries = {}) {
  const items = new Map(Object.entries(entries));
  return {
    getItem: (name) => items.get(name) ?? null,
    setItem: (name, value) => items.set(name, String(value)),
    items,
  };
}

const refusingStorage = {
  getItem() { throw new Error('SecurityError'); },
  setItem() { throw new Error('QuotaExceededError'); },
};

test('settings come from the address, else from what was kept, else the defaults', () => {
  const cases = [
    ['nothing asked or kept', '', {}, { keyboard: 'layout', palette: 'pc', pixels: 'smooth' }],
    ['all asked', '?keyboard=us&palette=contrast&pixels=exact', {},
      { keyboard: 'us', palette: 'contrast', pixels: 'exact' }],
    ['sharp pixels kept from before', '', { 'cantoplex.pixels': 'exact' },
      { keyboard: 'layout', palette: 'pc', pixels: 'exact' }],
    ['kept from before', '', { 'cantoplex.keyboard': 'us', 'cantoplex.palette': 'contrast' },
      { keyboard: 'us', palette: 'contrast', pixels: 'smooth' }],
    ['the address over what was kept', '?keyboard=layout', { 'cantoplex.keyboard': 'us' },
      { keyboard: 'layout', palette: 'pc', pixels: 'smooth' }],
    ['an unknown value asked', '?palette=neon', { 'cantoplex.palette': 'contrast' },
      { keyboard: 'layout', palette: 'contrast', pixels: 'smooth' }],
    ['an unknown value kept', '', { 'cantoplex.keyboard': 'dvorak' }, { keyboard: 'layout', palette: 'pc', pixels: 'smooth' }],
    ['a setting named twice: the first', '?palette=contrast&palette=pc', {}, { keyboard: 'layout', palette: 'contrast', pixels: 'smooth' }],
  ];
  for (const [what, search, kept, expected] of cases) {
    assert.deepEqual(loadSettings(search, memoryStorage(kept)), expected, what);
  }
});

test('a setting from the address is kept for the next visit; an unknown one is not', () => {
  const storage = memoryStorage({ 'cantoplex.keyboard': 'us' });
  loadSettings('?palette=contrast&keyboard=qwertz', storage);
  assert.deepEqual(loadSettings('', storage), { keyboard: 'us', palette: 'contrast', pixels: 'smooth' });
  saveSetting(storage, 'palette', 'pc');
  assert.deepEqual(loadSettings('', storage), { keyboard: 'us', palette: 'pc', pixels: 'smooth' });
});

test('without storage the address still sets the settings, and nothing throws', () => {
  for (const storage of [null, refusingStorage]) {
    assert.deepEqual(loadSettings('?keyboard=us', storage), { keyboard: 'us', palette: 'pc', pixels: 'smooth' });
    assert.deepEqual(loadSettings('', storage), { keyboard: 'layout', palette: 'pc', pixels: 'smooth' });
    assert.doesNotThrow(() => saveSetting(storage, 'palette', 'contrast'));
  }
});

test('a changed setting follows in the address only where the address names it', () => {
  const cases = [
    ['?palette=contrast', 'palette', 'pc', '?palette=pc'],
    ['?keyboard=us&palette=pc', 'palette', 'contrast', '?keyboard=us&palette=contrast'],
    ['?keyboard=us', 'palette', 'contrast', '?keyboard=us'],
    ['', 'keyboard', 'us', ''],
  ];
  for (const [search, name, value, expected] of cases) {
    assert.equal(queryWith(search, name, value), expected, `${search} with ${name}=${value}`);
  }
});
