'use strict';
// Keeps the page's files, which the build lists, so that a second visit needs no network.
// Each version of the page has a cache of its own: a new version is fetched whole when it is
// installed, and takes over on the next visit, when the old one is dropped.
const cacheName = 'tessilor-@TESSILOR_PAGE_VERSION@';
const files = [@TESSILOR_PAGE_FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files)));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((name) => name.startsWith('tessilor-') && name !== cacheName)
      .map((name) => caches.delete(name)))));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET')
    return;
  event.respondWith(caches.open(cacheName).then(async (cache) => {
    const kept = await cache.match(event.request, { ignoreSearch: true });
    return kept ?? fetch(event.request);
  }));
});
