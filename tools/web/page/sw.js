// Keeps every file of the site after the first visit, so the game opens and plays offline.
const cacheName = 'airport-journey-@VERSION@';
const files = [@FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('airport-journey-') && n !== cacheName)
      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The page's own files come from the cache (the query string only carries the game's flags);
// anything else, such as the online extras, goes to the network as it is.
self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== self.location.origin) return;
  const wanted = url.pathname.endsWith('/') ? url.pathname + 'index.html' : event.request;
  event.respondWith(caches.open(cacheName).then((cache) =>
    cache.match(wanted, {ignoreSearch: true}).then((hit) => hit || fetch(event.request))));
});
