// SPDX-License-Identifier: GPL-3.0-or-later
// The page's field against the Qt window's pixels, and drawn larger at zoom 2
// as exact blocks.
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { test } from "node:test";

import { boxesInUnzoomedUnits } from "./browser.mjs";
import { qtWindowField } from "./native.mjs";
import { readPng } from "./png.mjs";
import { boxText, closeBox, run, simulator, useBrowser } from "./simulator.mjs";

const held = useBrowser();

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
