// Serves a static site on this machine only, with the types the page's
// modules and wasm need. Used by scripts/web.sh and by the browser tests.
//
//   node scripts/serve-site.mjs FOLDER [PORT]

import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const Types = new Map([
  ['.html', 'text/html; charset=utf-8'],
  ['.js', 'text/javascript; charset=utf-8'],
  ['.mjs', 'text/javascript; charset=utf-8'],
  ['.css', 'text/css; charset=utf-8'],
  ['.wasm', 'application/wasm'],
  ['.svg', 'image/svg+xml'],
  ['.png', 'image/png'],
  ['.webmanifest', 'application/manifest+json'],
]);

function answer(folder, request, response) {
  const url = new URL(request.url, 'http://localhost');
  const relative = path.normalize(decodeURIComponent(url.pathname)).replace(/^(\.\.[/\\])+/, '');
  let file = path.join(folder, relative);
  if (file !== folder && !file.startsWith(folder + path.sep)) {
    response.writeHead(403).end();
    return;
  }
  if (file.endsWith(path.sep) || fs.statSync(file, { throwIfNoEntry: false })?.isDirectory()) {
    file = path.join(file, 'index.html');
  }
  fs.readFile(file, (error, data) => {
    if (error) {
      response.writeHead(404, { 'content-type': 'text/plain' }).end('not found\n');
      return;
    }
    response.writeHead(200, {
      'content-type': Types.get(path.extname(file)) ?? 'application/octet-stream',
      'cache-control': 'no-cache',
    });
    response.end(data);
  });
}

// Resolves to the server once it listens; port 0 takes any free port.
export function serveSite(folder, port = 0, host = '127.0.0.1') {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => answer(root, request, response));
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server));
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [folder, port = '8080'] = process.argv.slice(2);
  if (!folder || !fs.existsSync(path.join(folder, 'index.html'))) {
    console.error('usage: node scripts/serve-site.mjs FOLDER [PORT] (a folder with an index.html)');
    process.exit(2);
  }
  const server = await serveSite(folder, Number(port)).catch((error) => {
    console.error(error.code === 'EADDRINUSE' ? `port ${port} is in use: stop what serves there, or name another port`
                                              : `cannot serve the site: ${error.message}`);
    process.exit(1);
  });
  const { address, port: bound } = server.address();
  console.log(`Cantoplex is at http://${address}:${bound}/ (Ctrl+C stops it)`);
}
