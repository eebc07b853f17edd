// The page names every module that page.js imports, directly or through
// another, for the browser to fetch at once: a module left out is fetched
// only once its importer has arrived, one level after another, and the
// first frame comes later.

import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

const Web = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../../web');

function importsOf(file) {
  const text = fs.readFileSync(path.join(Web, file), 'utf8');
  return [...text.matchAll(/^import [^;]*? from '\.\/([\w.]+\.js)';/gms)].map((match) => match[1]);
}

test('every module the page imports is preloaded', () => {
  const modules = new Set();
  const waiting = ['page.js'];
  while (waiting.length > 0) {
    for (const module of importsOf(waiting.pop())) {
      if (modules.has(module)) continue;
      modules.add(module);
      // cantoplex.js is made by the build and imports none of the page's.
      if (fs.existsSync(path.join(Web, module))) waiting.push(module);
    }
  }
  const html = fs.readFileSync(path.join(Web, 'index.html'), 'utf8');
  const preloaded = new Set([...html.matchAll(/<link rel="modulepreload" href="([\w.]+\.js)">/g)].map((match) => match[1]));
  assert.ok(modules.size > 10, `${modules.size} modules found`);
  assert.deepEqual([...modules].filter((module) => !preloaded.has(module)).sort(), []);
});
