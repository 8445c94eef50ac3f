// Keeps a copy of the game so that it starts offline: the network first (a new build is taken as
// soon as it is there), the last copy when there is no network.
'use strict';

const kCache = 'pelmora';
const kFiles = ['./', 'index.html', 'pelmora-page.js', 'pelmora.js', 'pelmora.wasm', 'pelmora.data',
                'manifest.webmanifest', 'icon.svg'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => { event.waitUntil(self.clients.claim()); });

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  // The game's connectivity probe must see the network as it is, never the copy.
  if (request.method !== 'GET' || url.origin !== self.location.origin || url.searchParams.has('online-check')) return;
  event.respondWith((async () => {
    const cache = await caches.open(kCache);
    try {
      const response = await fetch(request);
      // Only whole answers replace the copy (not errors, not partial ranges).
      if (response.status === 200) await cache.put(request, response.clone());
      return response;
    } catch (offline) {
      const copy = await cache.match(request, { ignoreSearch: true });
      if (copy) return copy;
      throw offline;
    }
  })());
});
