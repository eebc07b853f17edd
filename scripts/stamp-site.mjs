// Writes the built site's version and the names of its files into its
// service worker, so that the browser keeps every file after one visit and
// takes a new build as a new worker (web/service-worker.js).
//
//   node scripts/stamp-site.mjs SITE_FOLDER

import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';

const Worker = 'service-worker.js';
const Unstamped = "const Site = { version: 'unstamped', files: [] };";

const folder = process.argv[2];
const workerPath = folder && path.join(folder, Worker);
if (!workerPath || !fs.existsSync(workerPath)) {
  console.error(`usage: node scripts/stamp-site.mjs SITE_FOLDER (a folder with a ${Worker})`);
  process.exit(2);
}
const worker = fs.readFileSync(workerPath, 'utf8');
if (!worker.includes(Unstamped)) {
  console.error(`${workerPath} has no "${Unstamped}" line to fill in`);
  process.exit(1);
}
const files = fs.readdirSync(folder, { withFileTypes: true })
  .filter((entry) => entry.isFile() && entry.name !== Worker)
  .map((entry) => entry.name)
  .sort();
const hash = crypto.createHash('sha256');
for (const file of files) hash.update(file).update('\0').update(fs.readFileSync(path.join(folder, file)));
const version = hash.digest('hex').slice(0, 16);
fs.writeFileSync(workerPath, worker.replace(Unstamped, `const Site = ${JSON.stringify({ version, files })};`));
