// SPDX-License-Identifier: GPL-3.0-or-later
// The page's field against the Qt window's pixels, its controls' places and
// timers against the Qt window's, and the field drawn larger at zoom 2 as
// exact blocks.
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { test } from "node:test";

import { boxesInUnzoomedUnits, runsBeforeScripts } from "./browser.mjs";
import { qtWindowField } from "./native.mjs";
import { readPng } from "./png.mjs";
import { boxText, closeBox, run, simulator, useBrowser } from "./simulator.mjs";

const held = useBrowser();
const inBrowser = { skip: runsBeforeScripts ? false : "the driver runs no script before the page's" };

// The part of the client area the page draws under its controls: the
// field's rectangle, less the legend's captions, the day-step button and
// the logo, which are HTML elements.
const underControls = (x, y) =>
    (y >= 300 && y < 345 && (x < 184 || x > 448)) || (x >= 510 && y >= 170 && y < 205) || (x >= 519 && y < 47);

// The canvas's RGBA pixels, as base64 (quicker across a driver than a list).
const canvasPixels = async (page) =>
    Buffer.from(
        await page.$eval("#field", (c) => {
            const data = c.getContext("2d").getImageData(0, 0, 572, 407).data;
            let binary = "";
            for (let i = 0; i < data.length; i += 8192) {
                binary += String.fromCharCode.apply(null, data.subarray(i, i + 8192));
            }
            return btoa(binary);
        }),
        "base64",
    );

function fieldPixelsDiffer(qt, canvas) {
    const differences = [];
    for (let y = 24; y < 361; ++y) {
        for (let x = 112; x < 521; ++x) {
            if (underControls(x, y)) {
                continue;
            }
            const q = qt.pixel(x, y);
            const i = 4 * (y * 572 + x);
            const c = [canvas[i], canvas[i + 1], canvas[i + 2]];
            if (q[0] !== c[0] || q[1] !== c[1] || q[2] !== c[2]) {
                differences.push(`(${x}, ${y}) Qt ${q} page ${c}`);
            }
        }
    }
    return differences;
}

test("the field is the Qt window's, pixel for pixel, at a few instants and after moves", async () => {
    const scenes = [
        ["2023-12-15T21:00:00", ["Timer3Timer*150"]],
        ["2023-12-15T21:00:00", ["Timer3Timer*40", "Button1Click*2", "Button3Click", "Timer3Timer*3"]],
        ["2026-03-20T21:00:00", ["Timer3Timer*120", "Button5Click", "Button2Click*6", "Button4Click*3", "Timer3Timer*2"]],
        ["2026-03-21T12:00:00", ["Timer3Timer*5"]], // daytime: the blue field, empty
        ["2026-03-20T21:00:00", ["N1jourpas1Click", "Timer2Timer", "Timer3Timer*60", "Button9Click", "Timer3Timer*90"]],
    ];
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), "jupiter-field-"));
    for (const [instant, events] of scenes) {
        const file = path.join(dir, "qt.png");
        qtWindowField(file, instant, events);
        const qt = readPng(fs.readFileSync(file));
        const { page } = await simulator(held.browser, `?date=${instant}#manual`);
        if ((await boxText(page)) !== null) {
            await closeBox(page);
        }
        const inputs = events.flatMap((e) => {
            const [name, count = "1"] = e.split("*");
            return Array(Number(count)).fill(name);
        });
        await run(page, ...inputs);
        const differences = fieldPixelsDiffer(qt, await canvasPixels(page));
        assert.deepEqual(differences.slice(0, 5), [], `${instant} ${events.join(" ")}: ${differences.length} pixels differ`);
        await page.close();
    }
    fs.rmSync(dir, { recursive: true });
});

// The window's description by the Qt window itself: its controls' places
// and its timers' intervals, after `events` at `instant`.
function qtWindowDescription(instant, events) {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), "jupiter-layout-"));
    const file = path.join(dir, "window.json");
    qtWindowField(file, instant, events);
    const description = JSON.parse(fs.readFileSync(file, "utf8"));
    fs.rmSync(dir, { recursive: true });
    return description;
}

test("every control of the page stands where the Qt window's does", async () => {
    // In day steps, so that " + 1 jour" is shown and the strip's marks placed.
    const instant = "2026-03-20T21:00:00";
    const events = ["N1jourpas1Click", "Timer2Timer"];
    const qt = qtWindowDescription(instant, events);
    const { page } = await simulator(held.browser, `?date=${instant}#manual`);
    await run(page, ...events);
    const placed = await page.evaluate((names) => names.flatMap((name) => {
        const e = document.getElementById(name);
        return e ? [{
            name, parent: e.offsetParent.id, left: e.offsetLeft, top: e.offsetTop,
            width: e.offsetWidth, height: e.offsetHeight, label: e.classList.contains("label"),
        }] : [];
    }), Object.keys(qt.controls));
    const drawnInTheField = ["Image1", "Shape1", "Shape3", "Shape4", "Shape5", "Shape6", "Shape7", "Shape8"];
    assert.deepEqual(Object.keys(qt.controls).filter((n) => !placed.some((p) => p.name === n)).sort(), drawnInTheField);
    for (const p of placed) {
        const q = qt.controls[p.name];
        const parent = q.parent === "Form1" ? "client" : q.parent;
        assert.deepEqual([p.parent, p.left, p.top], [parent, q.left, q.top], p.name);
        if (!p.label) {
            assert.deepEqual([p.width, p.height], [q.width, q.height], p.name);
        }
    }
    await page.close();
});

test("the page's timers run at the Qt window's intervals", inBrowser, async () => {
    const instant = "2026-03-20T21:00:00"; // night, Jupiter up: Timer1, Timer3 and Timer5 run
    const { timers } = qtWindowDescription(instant, []);
    const { page } = await simulator(held.browser, `?date=${instant}#manual`);
    // A timer the View turns on is next due one interval later (the test's
    // clock stands at 0); one it turns off is due never.
    const due = await page.evaluate(() => {
        const atStart = JupiterPage.due();
        JupiterPage.input("N1jourpas1Click"); // Timer1 and Timer5 off, Timer2 and Timer4 on
        return [atStart, JupiterPage.due()];
    });
    assert.deepEqual(due, [
        [timers[0], null, timers[2], null, timers[4]],
        [null, timers[1], timers[2], timers[3], null],
    ]);
    await page.close();
});

test("zoom 2 draws every pixel of the field as an exact 2 x 2 block", async () => {
    const { page } = await simulator(held.browser, "?date=2023-12-15T21:00&zoom=2#manual", { width: 1280, height: 1024 });
    await run(page, ...Array(150).fill("Timer3Timer"));
    const canvas = await canvasPixels(page);
    const box = await page.$eval("#field", (c, unzoomed) => {
        const r = c.getBoundingClientRect();
        const k = unzoomed ? Number(document.body.dataset.zoom) : 1;
        return { x: Math.round(r.x * k), y: Math.round(r.y * k), width: r.width * k, height: r.height * k };
    }, boxesInUnzoomedUnits);
    assert.deepEqual([box.width, box.height], [1144, 814]);
    const shot = readPng(await page.screenshot());
    const wrong = [];
    for (let y = 0; y < 674; ++y) {
        for (let x = 0; x < 674; ++x) {
            if (underControls((x >> 1) + 148, (y >> 1) + 24)) {
                continue;
            }
            const i = 4 * (((y >> 1) + 24) * 572 + (x >> 1) + 148);
            const s = shot.pixel(box.x + 296 + x, box.y + 48 + y);
            if (s[0] !== canvas[i] || s[1] !== canvas[i + 1] || s[2] !== canvas[i + 2]) {
                wrong.push(`(${x}, ${y})`);
            }
        }
    }
    assert.deepEqual(wrong.slice(0, 5), [], `${wrong.length} screen pixels differ`);
    await page.close();
});
