// SPDX-License-Identifier: GPL-3.0-or-later
// The window whole on every screen a school has (phones, tablets, laptops,
// projectors), its small buttons large enough for a finger, and full screen
// with the title's date and time in sight. The pictures are left in
// JUPITER_SHOTS_DIR when it is set.
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { test } from "node:test";

import { boxesInUnzoomedUnits, engine } from "./browser.mjs";
import { readPng } from "./png.mjs";
import { simulator, useBrowser } from "./simulator.mjs";

const held = useBrowser();

async function keepShot(page, name) {
    const dir = process.env.JUPITER_SHOTS_DIR;
    if (dir) {
        fs.mkdirSync(dir, { recursive: true });
        fs.writeFileSync(path.join(dir, `${engine}-${name}.png`), await page.screenshot());
    }
}

// Where the window, the title and the small buttons' targets stand.
const layout = (page) =>
    page.evaluate((unzoomedUnits) => {
        const zoomed = document.getElementById("window");
        const rect = (e) => {
            const r = e.getBoundingClientRect();
            const k = unzoomedUnits && zoomed.contains(e) ? Number(document.body.dataset.zoom) : 1;
            return { left: r.left * k, top: r.top * k, right: r.right * k, bottom: r.bottom * k };
        };
        // A button's target, across and down: the points a pixel apart
        // through its centre that land on it.
        const reach = (button) => {
            const r = rect(button);
            const [cx, cy] = [(r.left + r.right) / 2, (r.top + r.bottom) / 2];
            const on = (x, y) => document.elementFromPoint(x, y) === button;
            let across = 0;
            let down = 0;
            for (let d = -40; d <= 40; ++d) {
                across += on(cx + d, cy);
                down += on(cx, cy + d);
            }
            return Math.min(across, down);
        };
        const buttons = ["Button1", "Button2", "Button3", "Button4", "Button5", "Button6"];
        return {
            viewport: { width: innerWidth, height: innerHeight },
            scrolls: document.scrollingElement.scrollHeight > innerHeight || document.scrollingElement.scrollWidth > innerWidth,
            window: rect(document.getElementById("window")),
            title: rect(document.getElementById("title")),
            titleText: document.getElementById("title").textContent,
            titleCut: document.getElementById("title").scrollWidth > document.getElementById("title").clientWidth,
            targets: Object.fromEntries(buttons.map((id) => [id, reach(document.getElementById(id))])),
        };
    }, boxesInUnzoomedUnits);

function assertWhole(l, where) {
    const w = l.window;
    assert.ok(w.left >= 0 && w.top >= 0 && w.right <= l.viewport.width + 0.5 && w.bottom <= l.viewport.height + 0.5,
        `${where}: the window is cut: ${JSON.stringify(l)}`);
    assert.equal(l.scrolls, false, `${where}: the page scrolls`);
    assert.ok(l.title.bottom <= w.top + 0.5 && l.title.top >= 0 && l.title.right > l.title.left, `${where}: the title`);
    // The user's own formats: 20/03/2026 21:00:00 in French.
    assert.match(l.titleText, /(20\/03\/2026|3\/20\/26) +(21:00:00|9:00:00 PM)$/, where);
    assert.equal(l.titleCut, false, `${where}: the title is cut`);
    for (const [id, across] of Object.entries(l.targets)) {
        assert.ok(across >= 24, `${where}: ${id}'s target is ${across} px across`);
    }
}

for (const [width, height] of [[1280, 720], [1024, 690], [1180, 740], [768, 1024], [390, 844]]) {
    test(`at ${width} x ${height} the window is whole, unscrolled, its targets 24 px or more`, async () => {
        const { page } = await simulator(held.browser, "?date=2026-03-20T21:00&zoom=2#manual", { width, height });
        const l = await layout(page);
        assertWhole(l, `${width} x ${height}`);
        await keepShot(page, `${width}x${height}`);
        await page.close();
    });
}

test("full screen at 1024 x 768 keeps the title's date and time above the larger window", async () => {
    const { page } = await simulator(held.browser, "?date=2026-03-20T21:00#manual", { width: 1024, height: 768 });
    await page.click("#full-screen");
    await page.waitForFunction(() => document.fullscreenElement !== null && Number(document.body.dataset.zoom) > 1);
    const l = await layout(page);
    assertWhole(l, "full screen");
    assert.ok(l.window.right - l.window.left > 900, JSON.stringify(l.window));
    assert.equal(await page.$eval("#full-screen", (e) => e.getAttribute("aria-pressed")), "true");
    await keepShot(page, "full-screen-1024x768");
    await page.close();
});

// A browser grants full screen only in answer to the user: the address's
// full-screen comes with the first click.
test("full-screen in the address enters full screen at the first click", async () => {
    const { page } = await simulator(held.browser, "?date=2026-03-20T21:00&full-screen#manual", { width: 1024, height: 768 });
    assert.equal(await page.evaluate(() => document.fullscreenElement), null);
    // The field lets clicks through to the client area under it.
    await page.click("#client");
    await page.waitForFunction(() => document.fullscreenElement !== null);
    await page.waitForFunction(() => Number(document.body.dataset.zoom) > 1);
    await page.close();
});

// F11 leaves the page no event of its own: the viewport becomes the screen.
// The page's button comes first, from a window as large as the screen
// (the browser's bars left out where it has them), and gives the screen's
// size that F11 gives.
test("the browser's own full screen (F11) gives the page's full-screen picture", async () => {
    const query = "?date=2026-03-20T21:00#manual";
    const probe = await simulator(held.browser, query);
    const [screenWidth, screenHeight, barsWidth, barsHeight] = await probe.page.evaluate(() => [
        screen.width, screen.height, Math.max(0, outerWidth - innerWidth), Math.max(0, outerHeight - innerHeight),
    ]);
    await probe.page.close();
    // After the page's last layout has been painted: two frames on.
    const painted = (page) => page.evaluate(() => new Promise((done) =>
        requestAnimationFrame(() => requestAnimationFrame(() => done(true)))));
    const picture = async (page) => ({
        painted: await painted(page),
        size: await page.evaluate(() => [innerWidth, innerHeight]),
        zoom: await page.evaluate(() => document.body.dataset.zoom),
        shot: readPng(await page.screenshot()),
    });

    const byButton = await simulator(held.browser, query, { width: screenWidth - barsWidth, height: screenHeight - barsHeight });
    await byButton.page.click("#full-screen");
    await byButton.page.evaluate(() => document.activeElement.blur());
    await byButton.page.waitForFunction(() => document.fullscreenElement !== null &&
        innerWidth === screen.width && innerHeight === screen.height && document.documentElement.classList.contains("full-screen") &&
        Number(document.body.dataset.zoom) > 1);
    const button = await picture(byButton.page);
    await keepShot(byButton.page, "full-screen-button");
    await byButton.page.close();

    const [width, height] = button.size;
    const byF11 = await simulator(held.browser, query, { width, height });
    // The page has laid itself out for the screen: full screen at the
    // button's zoom, its machine started.
    await byF11.page.waitForFunction((zoom) => document.documentElement.classList.contains("full-screen") &&
        document.body.dataset.zoom === zoom && document.body.dataset.ready === "true", {}, button.zoom);
    const f11 = await picture(byF11.page);
    await keepShot(byF11.page, "full-screen-f11");
    await byF11.page.close();

    assert.deepEqual([f11.size, f11.zoom], [button.size, button.zoom]);
    assert.ok(Number(f11.zoom) > 1, f11.zoom);
    // WebKit may smooth a few edges of the buttons by a few levels
    // differently after a change of zoom; nothing else may differ.
    let differing = 0;
    for (let y = 0; y < height; ++y) {
        for (let x = 0; x < width; ++x) {
            const [p, q] = [f11.shot.pixel(x, y), button.shot.pixel(x, y)];
            differing += p.some((c, i) => Math.abs(c - q[i]) > 48);
        }
    }
    assert.equal(differing, 0, `${differing} pixels differ`);
});
