// SPDX-License-Identifier: GPL-3.0-or-later
// The simulator page given by a server, as a school's server gives it: an
// installable application (its manifest, its icons, its service worker)
// that opens again with the network cut. The server is a small one of the
// test's own on 127.0.0.1 (a secure origin for the browser), on a free port.
import assert from "node:assert/strict";
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import { after, before, test } from "node:test";

import { launch, open, webDir } from "./browser.mjs";
import { readPng } from "./png.mjs";

const kTypes = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
};

// Serves the files of build/web by their names alone.
function serve() {
    const files = new Set(fs.readdirSync(webDir));
    const server = http.createServer((request, response) => {
        const name = decodeURIComponent(new URL(request.url, "http://x").pathname.slice(1));
        const type = kTypes[path.extname(name)];
        if (!files.has(name) || !type) {
            response.writeHead(404).end();
            return;
        }
        response.writeHead(200, { "Content-Type": type, "Cache-Control": "no-cache" });
        response.end(fs.readFileSync(path.join(webDir, name)));
    });
    return new Promise((resolve) => {
        server.listen(0, "127.0.0.1", () => resolve(server));
    });
}

function stop(server) {
    server.closeAllConnections();
    return new Promise((resolve) => server.close(resolve));
}

const get = async (url) => {
    const response = await fetch(url);
    assert.equal(response.status, 200, url);
    return Buffer.from(await response.arrayBuffer());
};

let browser;
before(async () => {
    browser = await launch();
});
after(() => browser?.close());

test("served over http, the page is an installable application that opens again offline", async () => {
    const server = await serve();
    const origin = `http://127.0.0.1:${server.address().port}`;
    const page = await browser.newPage();
    const errors = [];
    page.on("pageerror", (e) => errors.push(e.message));
    await page.goto(`${origin}/jupiter.html?date=2026-03-20T21:00`, { waitUntil: "load" });
    await page.waitForSelector("body[data-ready]");

    // The manifest and its icons, as the browser reads them.
    const manifestUrl = await page.$eval("link[rel=manifest]", (l) => l.href);
    const manifest = JSON.parse((await get(manifestUrl)).toString("utf8"));
    assert.equal(manifest.lang, "fr");
    assert.equal(manifest.display, "standalone");
    assert.equal(new URL(manifest.start_url, manifestUrl).href, `${origin}/jupiter.html`);
    assert.deepEqual(manifest.icons.map((i) => i.sizes), ["192x192", "512x512"]);
    for (const icon of manifest.icons) {
        const png = readPng(await get(new URL(icon.src, manifestUrl).href));
        assert.equal(`${png.width}x${png.height}`, icon.sizes, icon.src);
    }
    const session = await page.createCDPSession();
    const parsed = await session.send("Page.getAppManifest");
    assert.deepEqual(parsed.errors, []);

    // The service worker keeps the page; the network cut, it opens again,
    // with other options in its address too.
    await page.waitForFunction(async () => (await navigator.serviceWorker.ready).active?.state === "activated");
    await page.waitForFunction(async () => (await caches.match("jupiter.html")) !== undefined);
    assert.deepEqual((await session.send("Page.getInstallabilityErrors")).installabilityErrors, []);
    await stop(server);
    await page.setOfflineMode(true);
    for (const [query, year] of [["?date=2026-03-20T21:00", 2026], ["?date=2023-12-15T21:00", 2023]]) {
        await page.goto(`${origin}/jupiter.html${query}`, { waitUntil: "load" });
        await page.waitForSelector("body[data-ready='true']");
        assert.equal(await page.$eval("#window", (e) => e.hidden), false, query);
        assert.equal(await page.evaluate(() => JupiterPage.view().title.clock[0]), year, query);
    }
    assert.deepEqual(errors, []);
    await page.close();
});

test("opened from a file, the page asks for no service worker", async () => {
    const { page, requests, errors } = await open(browser, "jupiter.html", "?date=2026-03-20T21:00");
    await page.waitForSelector("body[data-ready]");
    assert.equal(await page.evaluate(() => navigator.serviceWorker?.controller ?? null), null);
    assert.deepEqual(requests.filter((u) => u.endsWith("jupiter-sw.js")), []);
    assert.deepEqual(errors, []);
    await page.close();
});
