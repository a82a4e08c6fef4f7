// The service worker: the game plays offline after one visit, and a new
// build reaches a returning visitor on any static host.
//
// Every file but the page itself, the listing and this worker is named with
// a hash of its content (`loader.js?v=HASH`, written in when the site is
// built), so a copy of it in the browser's HTTP cache is always the right
// one, however long a host lets the browser keep it. The page and the listing
// have no such name: the worker takes them from the network past the HTTP
// cache. A host that sends no Cache-Control lets the browser reuse old files
// for days; this way none of them can come back.
//
// The cache's name holds a hash of the whole build. A new build's worker
// fills its own cache while the old build plays, waits until the page that
// found it has everything it needs (the page says so), then takes over and
// deletes every other cache of the game. The visit after that runs the new
// build.
'use strict';
const CACHE = '@CACHE@';
const CORE = [@CORE@];
// What carries no content hash in its name, so must come past the HTTP cache.
const UNHASHED = new Set(['./', 'assets.json']);

async function keep(cache, file) {
    if (await cache.match(file)) return;   // the page's own first visit put it there
    const res = await fetch(new Request(file, {cache: UNHASHED.has(file) ? 'reload' : 'default'}));
    if (!res.ok) throw new Error(file + ': ' + res.status);
    await cache.put(file, res);
}

self.addEventListener('install', (event) => {
    event.waitUntil(caches.open(CACHE).then((c) => Promise.all(['./'].concat(CORE).map((f) => keep(c, f))))
        .then(() => self.clients.matchAll({type: 'window'}))
        .then((open) => { if (!open.length) self.skipWaiting(); }));   // no page to wait for
});

// The page tells a waiting worker when it may take over: once it has loaded,
// so no page ever mixes the files of two builds.
self.addEventListener('message', (event) => {
    if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
    event.waitUntil(caches.keys()
        .then((names) => Promise.all(names.filter((n) => n.startsWith('mellowpaw-') && n !== CACHE)
            .map((n) => caches.delete(n))))
        .then(() => self.clients.claim()));
});

// A file named with its content hash, fetched for the page while this worker
// runs, is kept: the picture pack of another density, for instance.
const hashed = (url) => /[?&]v=[0-9a-f]{8,}$/.test(url.search);

self.addEventListener('fetch', (event) => {
    const req = event.request;
    const url = new URL(req.url);
    if (req.method !== 'GET' || url.origin !== self.location.origin) return;
    // The page is the same page whatever its query (?script=..., ?ads=preview).
    const navigate = req.mode === 'navigate' && /\/(index\.html)?$/.test(url.pathname);
    event.respondWith(caches.open(CACHE).then(async (c) => {
        const hit = await c.match(navigate ? './' : req, {ignoreSearch: navigate});
        if (hit) return hit;
        const res = await fetch(req);
        if (res.ok && res.status === 200 && hashed(url)) c.put(req, res.clone()).catch(() => {});
        return res;
    }));
});
