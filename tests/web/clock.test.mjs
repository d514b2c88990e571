// SPDX-License-Identifier: GPL-3.0-or-later
// The page's clock and timers after a pause, in headless chromium, on the
// test's own clock ("#manual": the steady clock reads control.elapsedMs,
// the wall clock the same moved by control.wallShiftMs, and catchUp() is
// what the page runs when its browser timer fires or the tab comes back):
// a tab held back by the browser, a computer back from sleep and a wall
// clock set by hand give the sky and the chronometer of a page that ran
// every tick in front.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { launch, open } from "./browser.mjs";

let browser;
before(async () => {
    browser = await launch();
});
after(() => browser?.close());

// Real time on a clear night: the sky drifts at 5 px a second.
async function night() {
    const { page, errors } = await open(browser, "jupiter.html", "?date=2026-03-20T21:00#manual");
    await page.waitForSelector("body[data-ready]");
    assert.equal(await page.$eval("#box", (e) => e.open), false, "no box on a clear night");
    return { page, errors };
}

// Moves the test's clocks on, then lets the page wake as `how` says:
// "tick" at every 200 ms as a tab in front, "back" once at the end as a
// tab shown again, "wake" once as the browser timer firing late.
const pass = (page, ms, how, wallShiftMs = 0) =>
    page.evaluate(
        (ms, how, wallShiftMs) => {
            const c = JupiterPage.control;
            const end = c.elapsedMs + ms;
            c.wallShiftMs += wallShiftMs;
            if (how === "tick") {
                while (c.elapsedMs < end) {
                    c.elapsedMs = Math.min(end, c.elapsedMs + 200);
                    JupiterPage.catchUp();
                }
            } else {
                c.elapsedMs = end;
                if (how === "back") {
                    document.dispatchEvent(new Event("visibilitychange"));
                } else {
                    JupiterPage.catchUp();
                }
            }
            return JupiterPage.view();
        },
        ms,
        how,
        wallShiftMs,
    );

const chrono = (page) => page.$eval("#Edit1", (e) => e.value);
const sky = (view) => ({ jupiter: view.jupiter, squares: view.squares, title: view.title });

// The drift over 10 s timed with the chronometer, the page woken as `how`
// says; returns what the page shows at the end.
async function timedDrift(how) {
    const { page, errors } = await night();
    const start = (await pass(page, 1000, "tick")).jupiter.left;
    await page.click("#Button6");
    const view = await pass(page, 10000, how);
    await page.click("#Button6");
    const field = await page.$eval("#field", (c) => {
        let hash = 2166136261; // FNV-1a of the canvas's pixels
        for (const byte of c.getContext("2d").getImageData(0, 0, 572, 407).data) {
            hash = Math.imul(hash ^ byte, 16777619);
        }
        return hash >>> 0;
    });
    const shown = { drift: start - view.jupiter.left, chrono: await chrono(page), sky: sky(view), field, errors };
    await page.close();
    return shown;
}

test("a tab held back, then shown again, runs the ticks it missed: the drift and the chronometer agree", async () => {
    const inFront = await timedDrift("tick");
    const behind = await timedDrift("back");
    assert.equal(behind.drift, 50, "10 s make 50 px");
    assert.equal(behind.chrono, "10.000 s");
    assert.deepEqual(behind.sky.title.clock.slice(3), [21, 0, 11]);
    assert.ok(behind.sky.jupiter.visible, "Jupiter in the field, to be drawn");
    assert.deepEqual(behind, inFront, "the same sky, timing and field as a tab in front");
    assert.deepEqual(behind.errors, []);
});

test("after a long sleep the page runs at most five minutes of missed ticks, and keeps time after", async () => {
    const { page } = await night();
    const start = (await pass(page, 200, "tick")).jupiter.left;
    // The steady clock stood still for an hour while the wall clock ran.
    const woken = await pass(page, 0, "wake", 3600000);
    assert.equal(start - woken.jupiter.left, 5 * 60 * 5, "five minutes of drift, no more");
    assert.deepEqual(woken.title.clock.slice(3), [22, 0, 0]);
    const later = await pass(page, 1000, "tick");
    assert.equal(woken.jupiter.left - later.jupiter.left, 5);
    assert.deepEqual(later.title.clock.slice(3), [22, 0, 1]);
    await page.close();
});

test("the title follows a wall clock set by hand; a timing runs on the steady clock meanwhile", async () => {
    const cases = [
        // wall clock moved at 4 s, title's time at 10 s, the timing shown
        { shiftMs: -3600000, title: [20, 0, 10], timing: "10.000 s" },
        { shiftMs: 600, title: [21, 0, 10], timing: "10.000 s" }, // a small step: not followed
    ];
    for (const c of cases) {
        const { page } = await night();
        await page.click("#Button6");
        const start = (await pass(page, 4000, "tick")).jupiter.left;
        const moved = await pass(page, 6000, "tick", c.shiftMs);
        assert.deepEqual(moved.title.clock.slice(3), c.title, `wall clock moved by ${c.shiftMs} ms`);
        assert.equal(start - moved.jupiter.left, 30, "the timers go on after the clock was set back");
        await page.click("#Button6");
        assert.equal(await chrono(page), c.timing);
        await page.close();
    }
});
