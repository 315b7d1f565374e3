// The service worker: the game starts offline. Every file of the page is cached when the worker is
// installed; a request goes to the network first (so a new build is picked up while online) and falls
// back on the cached copy; each answer from the network refreshes the cache.
const CACHE = 'bladewood';
const FILES = ['./', 'index.html', 'page.js', 'bladewood.js', 'bladewood.wasm', 'bladewood.data',
               'manifest.webmanifest', 'icon.svg'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    fetch(request)
      .then((response) => {
        if (response.ok) {
          const copy = response.clone();
          caches.open(CACHE).then((cache) => cache.put(request, copy));
        }
        return response;
      })
      .catch(() => caches.match(request, { ignoreSearch: true }).then((cached) => cached || Response.error())),
  );
});
