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

    // Closed by the browser itself while the machine waits, the dialog
    // comes back: the machine's box is closed only by OK or Escape.
    await run(page, ...Array(10).fill("Button9Click"));
    await page.evaluate(() => document.getElementById("box").close());
    await page.waitForFunction(() => document.getElementById("box").open);
    const waiting = await run(page);
    assert.deepEqual([waiting.box, waiting.title.dateText], [4, "2/4/2026"]);
    await page.close();
});

test("the page shows the window's captions", async () => {
    const { page } = await simulator(held.browser, "?date=2026-03-20T21:00#manual");
    const shown = await page.evaluate(() => {
        const ids = ["Label9", "Label10", "Label12", "Label13", "GroupBox3Title", "Label1", "Label2", "Label3", "Label5",
            "Label7", "GroupBox1Title", "Button1", "Button2", "Button3", "Button4", "Label11", "Button5",
            "GroupBox2Title", "Button6", "Button9", "Interval", "Tempsrel1", "N1jourpas1", "N1", "Apropos1", "box-ok"];
        return Object.fromEntries(ids.map((id) => [id, document.getElementById(id).textContent]));
    });
    assert.deepEqual(shown, {
        Label9: "I : io", Label10: "II : Europe", Label12: "III : Ganymède", Label13: "IV : Callisto",
        GroupBox3Title: "  Position des Satellites  ", Label1: "J", Label2: "I", Label3: "II", Label5: "III",
        Label7: "IV", GroupBox1Title: " Raquette ", Button1: "N", Button2: "S", Button3: "E", Button4: "O",
        Label11: "Suivi", Button5: "Off", GroupBox2Title: " Chrono ", Button6: "Start", Button9: " + 1 jour",
        Interval: "Intervalle", Tempsrel1: "Temps réel", N1jourpas1: "1 jour / pas", N1: "?",
        Apropos1: "A propos !", "box-ok": "OK",
    });
    // The groups keep their controls; the menu's accelerator is underlined.
    assert.equal(await page.$eval("#GroupBox1", (e) => e.querySelectorAll("button").length), 5);
    assert.deepEqual(await page.$eval("#Quitter1", (e) => [e.innerHTML, e.getAttribute("aria-label")]),
        ["<u>Q</u>uitter", "Quitter"]);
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
