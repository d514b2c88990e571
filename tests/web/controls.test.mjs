// SPDX-License-Identifier: GPL-3.0-or-later
// The page's controls: the boxes, the help, the menu, the keyboard, the
// logo's page.
import assert from "node:assert/strict";
import { test } from "node:test";

import { boxHandled, boxText, closeBox, run, simulator, useBrowser } from "./simulator.mjs";

const held = useBrowser();

test("the boxes are dialogs in the page; the timers run while one is open", async () => {
    const { page } = await simulator(held.browser, "?date=2026-03-21T12:00");
    assert.equal(await boxText(page), "Il fait Jour... Observation Impossible !");
    assert.equal(await page.$eval("#box-caption", (e) => e.textContent), "Jupiter");
    const before = await page.$eval("#title", (e) => e.textContent);
    await page.waitForFunction((t) => document.getElementById("title").textContent !== t, { timeout: 10000 }, before);
    await closeBox(page);
    assert.equal(await boxText(page), null);

    await page.click("#Apropos1");
    assert.match(await boxText(page), /^Jupiter {2}\(Simulateur\)\n/);
    assert.equal(await page.$eval("#box-caption", (e) => e.textContent), "Information");
    assert.equal(await page.$eval("#box", (e) => e.classList.contains("information")), true);
    await page.keyboard.press("Enter");
    await boxHandled(page);
    // Escape closes a box as its OK does.
    await page.click("#Apropos1");
    await page.waitForFunction(() => document.getElementById("box").open);
    await page.keyboard.press("Escape");
    await boxHandled(page);
    await page.close();
});

// The worked example's third night is bad weather, its fourth is clear.
test("the box's OK and \" + 1 jour\" in one turn: the dialog stays the machine's box, the next night steps once", async () => {
    const { page } = await simulator(held.browser, "?date=2026-03-20T21:00&seed=0&day-steps#manual");
    const view = await run(page, "Button9Click", "Button9Click", "Button9Click");
    assert.deepEqual([view.box, view.title.dateText], [4, "22/3/2026"]);
    await page.evaluate(() => {
        document.getElementById("box-ok").click();
        document.getElementById("Button9").click();
    });
    await page.waitForFunction(() => JupiterPage.view().box === 0);
    const after = await page.evaluate(() => ({
        open: document.getElementById("box").open,
        date: JupiterPage.view().title.dateText,
    }));
    assert.deepEqual(after, { open: false, date: "24/3/2026" });
    await page.close();
});

test("the help opens in the page from the help document's source", async () => {
    const { page } = await simulator(held.browser, "?date=2026-03-20T21:00#manual");
    await page.click("#N1");
    await page.waitForFunction(() => document.getElementById("help").open);
    await page.waitForFunction(() => document.getElementById("help-document").contentDocument?.querySelector("h1"));
    const [heading, body] = await page.evaluate(() => {
        const help = document.getElementById("help-document").contentDocument;
        return [help.querySelector("h1").textContent, help.body.textContent];
    });
    assert.match(heading, /Mesure de la masse de Jupiter/);
    assert.match(body, /2026/);
    await page.click("#help-close");
    await page.waitForFunction(() => !document.getElementById("help").open);
    await page.close();
});

test("the menu's modes, the logo's page in a new tab and Quitter", async () => {
    const { page } = await simulator(held.browser, "?date=2026-03-20T21:00#manual");
    await page.click("#Interval");
    await page.click("#N1jourpas1");
    assert.equal(await page.$eval("#N1jourpas1", (e) => e.getAttribute("aria-checked")), "true");
    assert.equal(await page.$eval("#Tempsrel1", (e) => e.getAttribute("aria-checked")), "false");
    assert.equal(await page.$eval("#Button9", (e) => e.hidden), false);
    assert.equal(await page.$eval("#IntervalMenu", (e) => e.hidden), true);

    // The keyboard: Space presses the focused button, Tab goes on in the
    // window's order.
    await page.$eval("#Button1", (e) => e.focus());
    const top = (await run(page)).jupiter.top;
    await page.keyboard.press(" ");
    await page.waitForFunction((t) => JupiterPage.view().jupiter.top === t - 10, {}, top);
    await page.keyboard.press("Tab");
    assert.equal(await page.evaluate(() => document.activeElement.id), "Button2");

    const address = "http://www.example.org/simulateur-jupiter";
    // The network is cut: Firefox's tab shows its error page, which names
    // the address.
    const asked = (url) => (url.startsWith("about:neterror") ? new URL(url).searchParams.get("u") : url);
    const tab = held.browser.waitForTarget((t) => asked(t.url()).startsWith(address), { timeout: 15000 });
    await page.click("#Image2");
    await (await (await tab).page())?.close();

    await page.click("#Quitter1");
    await page.waitForSelector("body[data-stopped]");
    assert.equal(await page.$eval("#window", (e) => e.hidden), true);
    assert.match(await page.$eval("#stopped", (e) => e.textContent), /La simulation est arrêtée/);
    await page.close();
});
