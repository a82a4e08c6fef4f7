// The service worker: the game plays offline after one visit. On install it
// keeps the page, the program and the font; the loader keeps the assets it
// fetches in the same cache. Requests are answered from the cache first and
// from the network when the cache lacks them. The cache's name holds a hash
// of the whole build (written in when the site is built), so a new build
// installs a new cache and removes the old ones when it takes over.
'use strict';
const CACHE = '@CACHE@';
const CORE = [@CORE@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((c) => c.addAll(['./'].concat(CORE))).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('mellowpaw-') && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const req = event.request;
  if (req.method !== 'GET' || new URL(req.url).origin !== self.location.origin) return;
  // The page is the same page whatever its query (?script=..., ?ads=preview).
  const navigate = req.mode === 'navigate';
  event.respondWith(caches.open(CACHE)
    .then((c) => c.match(req, {ignoreSearch: navigate}))
    .then((hit) => hit || fetch(req)));
});
