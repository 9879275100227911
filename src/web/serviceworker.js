'use strict';
// The site's service worker: on the first visit it caches the page and
// what its manifest names, and from then on answers from that cache, so
// that the page opens and works with no network. Each build names its cache
// after a hash of the site's files (/*BUILD*/ is put in by the build); a new
// build's worker fills a cache of its own and deletes the old one.
const cachePrefix = 'quenvale ' + self.registration.scope + ' ';
const cacheName = cachePrefix + '/*BUILD*/';
const siteFiles = ['./', 'index.html', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png', 'icon-maskable-512.png'];

self.addEventListener('install', (event) => {
    event.waitUntil(caches.open(cacheName)
        .then((cache) => cache.addAll(siteFiles.map((file) => new Request(file, {cache: 'reload'}))))
        .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
    event.waitUntil(caches.keys()
        .then((names) => Promise.all(names.filter((name) => name.startsWith(cachePrefix) && name !== cacheName)
            .map((name) => caches.delete(name))))
        .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
    if (event.request.method !== 'GET')
        return;
    event.respondWith(caches.open(cacheName)
        .then((cache) => cache.match(event.request, {ignoreSearch: true}))
        .then((cached) => cached || fetch(event.request)));
});
