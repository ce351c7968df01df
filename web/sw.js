// Keeps every file of the site, so that once visited the page opens and
// computes with no network. The build writes the list and the cache's name;
// every address is relative, so the site works from any folder.
"use strict";

// Named after the site's files and the folder it is served from: a new
// site replaces what an earlier one left there, and no other folder's.
const scope = self.registration.scope;
const cache_name = `@cache_name@ ${scope}`;
const site_files = [@site_files@];

self.addEventListener("install", (event) => {
    event.waitUntil(
        caches
            .open(cache_name)
            // From the server, not the browser's cache, which may still
            // hold an earlier site's files.
            .then((cache) => cache.addAll(site_files.map((file) => new Request(file, { cache: "reload" }))))
            .then(() => self.skipWaiting()),
    );
});

// A new site's worker takes over the open pages at once, and its cache
// replaces those of earlier ones in its folder.
self.addEventListener("activate", (event) => {
    event.waitUntil(
        caches
            .keys()
            .then((names) =>
                Promise.all(
                    names
                        .filter((name) => name.endsWith(` ${scope}`) && name !== cache_name)
                        .map((name) => caches.delete(name)),
                ),
            )
            .then(() => self.clients.claim()),
    );
});

// The answers in the address do not change the file: it is looked up
// without them.
self.addEventListener("fetch", (event) => {
    if (event.request.method !== "GET") {
        return;
    }
    event.respondWith(
        caches
            .match(event.request, { ignoreSearch: true })
            .then((kept) => kept || fetch(event.request)),
    );
});
