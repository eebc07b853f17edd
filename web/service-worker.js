// Keeps the site's files in the browser, so that after one visit the page
// starts with the network gone. Every request goes to the network first, so
// a new build is what the next visit gets; the kept copy answers only when
// the network does not.
//
// The build writes the site's version (a hash of all its files) and their
// names into Site (scripts/stamp-site.mjs). A new version is a new worker:
// it keeps the whole new site at once, then drops the old copy. Only the
// install writes a copy: answers passing through are not kept, or an old
// worker still answering the page's last requests would bring back the copy
// the new one has just dropped, and one copy would mix two builds.

const Site = { version: 'unstamped', files: [] };
const CachePrefix = 'cantoplex-';
const CacheName = `${CachePrefix}${Site.version}`;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CacheName);
    // Past the browser's own cache: the files as the server has them now.
    await cache.addAll(['./', ...Site.files].map((file) => new Request(file, { cache: 'reload' })));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(CachePrefix) && name !== CacheName) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

async function networkFirst(request) {
  try {
    return await fetch(request);
  } catch (error) {
    // The page's settings ride in the address (?keyboard=us): the file is the same.
    const kept = await caches.match(request, { ignoreSearch: true });
    if (kept) return kept;
    throw error;
  }
}

self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(networkFirst(request));
});
