// The page's service worker: after one visit the game plays offline. Every file of the build is
// cached under the build's version (written here when it is built); a new build's worker
// caches its own files whole before it takes over and then deletes every older version's cache,
// so a page never mixes files of two builds.
'use strict';
const VERSION = '@RR_WEB_BUILD_VERSION@';
const CACHE = 'railyard-' + VERSION;
const FILES = ['./', 'index.html', 'shell.js', 'railyard.js', 'railyard.wasm', 'railyard.data',
  'build.json', 'manifest.webmanifest', 'icon.svg', 'icon-maskable.svg'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'reload' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('railyard-') && n !== CACHE)
      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The build's own files from its cache; anything else (links out) from the network.
self.addEventListener('fetch', (event) => {
  const req = event.request;
  if (req.method !== 'GET' || new URL(req.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(req, { ignoreSearch: true }).then((hit) => hit || fetch(req))));
});
