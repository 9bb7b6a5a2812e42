// Service worker: keeps a copy of every file of this build so the game starts
// without a network, and never holds a player on an old build. Each build has a cache
// of its own (its name follows the build's content); the newest replaces the older
// ones once it is complete. While the server answers, every load takes its files from
// it (the server's ETags make an unchanged file a small reply), so a new version shows
// on the next load; without a network, or when the server is too slow to answer, the
// cached copy plays.
'use strict';

const CACHE = 'dragrace-@VERSION@';
const FILES = @FILES@;
/** How long a load waits for the server before it plays the cached copy, ms. */
const NETWORK_WAIT_MS = 4000;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('dragrace-') && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

function cached(request) {
  return caches.open(CACHE).then((cache) => cache.match(request, { ignoreSearch: true }));
}

// The server first; the cache when it fails or keeps us waiting.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(new Promise((resolve, reject) => {
    let settled = false;
    const fallBack = () => cached(request).then((hit) => {
      if (settled) return;
      if (hit) { settled = true; resolve(hit); }
    });
    const timer = setTimeout(fallBack, NETWORK_WAIT_MS);
    fetch(request).then((response) => {
      clearTimeout(timer);
      if (settled) return;
      settled = true;
      resolve(response);
    }, () => {
      clearTimeout(timer);
      cached(request).then((hit) => {
        if (settled) return;
        settled = true;
        if (hit) resolve(hit);
        else reject(new Error('offline and not cached'));
      });
    });
  }));
});
