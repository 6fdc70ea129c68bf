// Keeps every file the game needs, so that it starts and plays with no
// network. The build writes this version's cache name and file list in
// (tools/web_site.py). A new version installs beside the one in use and
// waits: the page lets it take over only when it starts, before the game
// does (never in the middle of a round), and the old cache goes once the new
// one is in use.
'use strict';
const CACHE = 'vitrell-blocks-@VERSION@';
const FILES = @FILES@;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES.map((f) => new Request(f, {cache: 'reload'})))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) if (name !== CACHE && name.startsWith('vitrell-blocks-')) await caches.delete(name);
    await self.clients.claim();
  })());
});

// Sent by a page that is starting (no round yet): the waiting version takes over.
self.addEventListener('message', (event) => {
  if (event.data === 'vb-take-over') self.skipWaiting();
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    // The page's address with any query (?lang=, ?services=) is the page.
    const hit = await cache.match(request, {ignoreSearch: true});
    if (hit) return hit;
    if (request.mode === 'navigate') {
      const page = await cache.match('./', {ignoreSearch: true}) || await cache.match('index.html');
      if (page) return page;
    }
    return fetch(request);
  })());
});
