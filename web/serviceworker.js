'use strict';
// Keeps the page's files, which the build lists, so that a second visit needs no network.
// Each version of the page has a cache of its own. The first copy takes what the page has
// just loaded from the browser's HTTP cache. A new version's files are fetched past that
// cache, which may hold the old ones: each is asked of the server again, which sends only
// what changed. The new version then takes over at once and drops the old one's cache; the
// page offers to load it.
const cacheName = 'tessilor-@TESSILOR_PAGE_VERSION@';
const files = [@TESSILOR_PAGE_FILES@];

async function keepFiles() {
  const updating = (await caches.keys())
    .some((name) => name.startsWith('tessilor-') && name !== cacheName);
  const asked = { cache: updating ? 'no-cache' : 'default' };
  const cache = await caches.open(cacheName);
  await cache.addAll(files.map((file) => new Request(file, asked)));
  await self.skipWaiting();
}

self.addEventListener('install', (event) => event.waitUntil(keepFiles()));

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((name) => name.startsWith('tessilor-') && name !== cacheName)
      .map((name) => caches.delete(name)))).then(() => self.clients.claim()));
});

// The page is kept once, as the folder; its own name is the same page.
function keptRequest(request) {
  const url = new URL(request.url);
  if (url.pathname.endsWith('/index.html')) {
    url.pathname = url.pathname.slice(0, -'index.html'.length);
    return url.href;
  }
  return request;
}

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET')
    return;
  event.respondWith(caches.open(cacheName).then(async (cache) => {
    const kept = await cache.match(keptRequest(event.request), { ignoreSearch: true });
    return kept ?? fetch(event.request);
  }));
});
