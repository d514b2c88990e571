// SPDX-License-Identifier: GPL-3.0-or-later
// Debian's chromium, headless, driven by puppeteer-core: the pages are
// opened from file:// with the network cut, as from a USB stick.
import path from "node:path";
import { pathToFileURL } from "node:url";
import puppeteer from "puppeteer-core";

export const webDir = process.env.JUPITER_WEB_DIR || path.resolve("build/web");

export async function launch() {
    return puppeteer.launch({
        executablePath: process.env.JUPITER_CHROMIUM || "/usr/bin/chromium",
        headless: true,
        // Root in CI has no user namespace for chromium's sandbox.
        args: ["--no-sandbox", "--disable-gpu", "--font-render-hinting=none"],
    });
}

// A page of build/web opened offline; `requests` collects every address the
// page asked for, so that a test can show it asked for nothing outside.
export async function open(browser, file, query = "", viewport = { width: 1024, height: 768 }) {
    const page = await browser.newPage();
    await page.setViewport(viewport);
    await page.setOfflineMode(true);
    const requests = [];
    page.on("request", (r) => requests.push(r.url()));
    const errors = [];
    page.on("pageerror", (e) => errors.push(e.message));
    const url = pathToFileURL(path.join(webDir, file)).href + query;
    await page.goto(url, { waitUntil: "load" });
    return { page, requests, errors, url };
}
