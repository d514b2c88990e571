// SPDX-License-Identifier: GPL-3.0-or-later
// The pages by keyboard and screen reader: axe-core finds nothing on either
// page nor in the help; Escape, Tab and the focus ring; the controls' names
// with their state, the field's text alternative and the dates read out.
import assert from "node:assert/strict";
import fs from "node:fs";
import { createRequire } from "node:module";
import { test } from "node:test";

import { open } from "./browser.mjs";
import { run, simulator, useBrowser } from "./simulator.mjs";

const held = useBrowser();
const axeSource = fs.readFileSync(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");

// axe-core's violations in the page's document, or in its help's frame, as
// "rule: targets" lines.
const violations = (page, inHelp = false) =>
    page.evaluate(
        async (source, help) => {
            const w = help ? document.getElementById("help-document").contentWindow : window;
            w.eval(source);
            const result = await w.axe.run(w.document);
            return result.violations.map((v) => `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target).join(" ")}`);
        },
        axeSource,
        inHelp,
    );

async function openHelp(page) {
    await page.click("#N1");
    await page.waitForFunction(
        () => document.getElementById("help").open && document.getElementById("help-document").contentDocument?.querySelector("h1"),
    );
}

test("axe-core finds no violation on the simulator, its menu, its help and the teacher's page", async () => {
    const { page } = await simulator(held.browser, "?date=2026-03-20T21:00#manual");
    assert.deepEqual(await violations(page), [], "the simulator");
    await page.click("#Interval");
    assert.deepEqual(await violations(page), [], "the menu open");
    await page.click("#Interval");
    await openHelp(page);
    assert.deepEqual(await violations(page, true), [], "the help");
    await page.close();

    const teacher = await open(held.browser, "enseignant.html");
    await teacher.page.waitForSelector("body[data-ready]");
    assert.deepEqual(await violations(teacher.page), [], "the teacher's page");
    await teacher.page.close();
});

test("Escape closes the help from inside its document; Tab out of the menu closes it", async () => {
    const { page } = await simulator(held.browser, "?date=2026-03-20T21:00#manual");
    await openHelp(page);
    await page.evaluate(() => {
        const help = document.getElementById("help-document").contentDocument;
        const h1 = help.querySelector("h1");
        h1.tabIndex = -1;
        h1.focus();
    });
    await page.keyboard.press("Escape");
    await page.waitForFunction(() => !document.getElementById("help").open);

    await page.click("#Interval");
    assert.equal(await page.evaluate(() => document.activeElement.id), "Tempsrel1");
    await page.keyboard.press("Tab");
    await page.keyboard.press("Tab");
    await page.waitForFunction(() => document.getElementById("IntervalMenu").hidden);
    assert.equal(await page.$eval("#Interval", (e) => e.getAttribute("aria-expanded")), "false");
    await page.close();
});

test("every control shows a focus ring of 2 px or more when reached by Tab", async () => {
    const { page } = await simulator(held.browser, "?date=2026-03-20T21:00&day-steps#manual");
    await page.evaluate(() => document.activeElement?.blur());
    const rings = {};
    for (let i = 0; i < 20; ++i) {
        await page.keyboard.press("Tab");
        const [id, ring] = await page.evaluate(() => {
            const e = document.activeElement;
            const s = getComputedStyle(e);
            return [e.id, s.outlineStyle === "none" ? 0 : parseFloat(s.outlineWidth)];
        });
        if (id in rings) {
            break;
        }
        rings[id] = ring;
    }
    for (const id of ["full-screen", "Quitter1", "Interval", "N1", "Apropos1", "Button1", "Button5", "Edit1", "Button6",
        "Button9", "Image2"]) {
        assert.ok(rings[id] >= 2, `${id}: ${JSON.stringify(rings)}`);
    }
    await page.close();
});

// The names and the text alternative are the machine's texts; the page must
// keep them with the View it shows.
test("the controls' names carry their state; the field and each new date are read out politely", async () => {
    const { page } = await simulator(held.browser, "?date=2026-03-20T21:00&seed=0&day-steps#manual");
    const names = () =>
        page.evaluate(() => ["Button1", "Button5", "Button6"].map((id) => document.getElementById(id).getAttribute("aria-label")));
    assert.deepEqual(await names(), ["N, Déplacer la lunette vers le nord", "Off, Suivi\u00a0: arrêté",
        "Start, Chronomètre\u00a0: démarrer"]);
    await run(page, "Button5Click", "Button6Click");
    assert.deepEqual((await names()).slice(1), ["On, Suivi\u00a0: en marche", "Stop, Chronomètre\u00a0: arrêter"]);
    await run(page, "Button5Click");

    const said = async () => {
        const view = await run(page, "Timer3Timer");
        const [field, date, live] = await page.evaluate(() => [
            document.getElementById("field-description").textContent,
            document.getElementById("date-announce").textContent,
            ["field-description", "date-announce"].map((id) => document.getElementById(id).getAttribute("aria-live")),
        ]);
        assert.deepEqual(live, ["polite", "polite"]);
        return { view, field, date };
    };
    for (let night = 0; night < 3; ++night) {
        const { view, field, date } = await said();
        const where = `night ${night}: ${field}`;
        assert.equal(field.startsWith("Jupiter est dans le champ"), view.jupiter.visible, where);
        // The strip's numerals in their order on screen.
        const onScreen = [0, 1, 2, 3].sort((a, b) => view.stripMarks[a] - view.stripMarks[b] || a - b)
            .map((s) => ["I", "II", "III", "IV"][s]);
        assert.deepEqual(field.split(/\s:\s/)[1].split(/\s;\s/).map((m) => m.split(" ")[0]), onScreen, where);
        assert.ok(date.includes(view.title.dateText), `${date} names ${view.title.dateText}`);
        await run(page, "Button9Click");
    }
    await page.close();
});
