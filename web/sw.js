// Keeps the game's files for play without a network: every file of the page is cached when the
// worker is installed and answered from the cache first; a build whose files differ has another
// cache name, so its worker replaces this one and the old files are dropped. Written by the build
// (cmake/OfflinePage.cmake) with the page's own list of files.
'use strict';
const CACHE = 'veldrane-@STAMP@';
const FILES = [@FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((name) => name !== CACHE).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  // A page opened with #plan=... is the page itself; the fragment never reaches the worker.
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(event.request, {ignoreSearch: true}))
    .then((kept) => kept || fetch(event.request)));
});
