// SPDX-License-Identifier: GPL-3.0-or-later
// The simulator page as the tests drive it: opened from an address, its
// machine's inputs run directly ("#manual" in the address stops the page's
// own timers and clock, so the tests run the timers' inputs themselves, as
// the window's tests do), and its boxes closed as a pupil closes them. Every
// wait is for what the page has done: its machine's View or what it shows.
import { after, before } from "node:test";

import { launch, open } from "./browser.mjs";

// The browser of one test file, started before its first test.
export function useBrowser() {
    const held = { browser: null };
    before(async () => {
        held.browser = await launch();
    });
    after(() => held.browser?.close());
    return held;
}

export async function simulator(browser, query, viewport, beforeScripts) {
    const opened = await open(browser, "jupiter.html", query, viewport, beforeScripts);
    await opened.page.waitForSelector("body[data-ready]");
    return opened;
}

// Runs the machine's `inputs` in order and returns its View after them.
export const run = (page, ...inputs) =>
    page.evaluate((list) => {
        for (const name of list) {
            JupiterPage.input(name);
        }
        return JupiterPage.view();
    }, inputs);

// The open box's text, or null when none is shown.
export const boxText = (page) =>
    page.evaluate(() => (document.getElementById("box").open ? document.getElementById("box-text").textContent : null));

// Closes the open box with its OK button, as a pupil does, and waits until
// the machine has taken the box's close (its View has no box any more).
export async function closeBox(page) {
    await page.click("#box-ok");
    await boxHandled(page);
}

export const boxHandled = (page) =>
    page.waitForFunction(() => !document.getElementById("box").open && JupiterPage.view().box === 0);
