// SPDX-License-Identifier: GPL-3.0-or-later
// The simulator page's service worker, when a server gives the page (a
// school's server, the digital workspace): it keeps the page, which is one
// file with everything inside, and what installing it needs, so that the
// installed page opens without the network. Online, the server's copy is
// taken first, and kept, so that a new version shows at once.
"use strict";

const kCache = "jupiter-simulateur";
const kKept = ["jupiter.html", "jupiter.webmanifest", "jupiter-192.png", "jupiter-512.png"];

self.addEventListener("install", (event) => {
    event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kKept)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
    event.waitUntil(self.clients.claim());
});

self.addEventListener("fetch", (event) => {
    const url = new URL(event.request.url);
    const name = url.pathname.slice(url.pathname.lastIndexOf("/") + 1);
    if (event.request.method !== "GET" || url.origin !== location.origin || !kKept.includes(name)) {
        return;
    }
    // The address's options (?date=...) do not change the file.
    const key = new URL(name, location.href).href;
    event.respondWith(
        fetch(event.request)
            .then((response) => {
                if (response.ok) {
                    const copy = response.clone();
                    event.waitUntil(caches.open(kCache).then((cache) => cache.put(key, copy)));
                }
                return response;
            })
            .catch(() => caches.match(key).then((kept) => kept || Response.error())),
    );
});
