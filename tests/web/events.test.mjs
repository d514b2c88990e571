// SPDX-License-Identifier: GPL-3.0-or-later
// A seeded run of random events: after each, the page shows what its
// machine's View says, and the View keeps the machine's rules.
import assert from "node:assert/strict";
import { test } from "node:test";

import { boxHandled, simulator, useBrowser } from "./simulator.mjs";

const held = useBrowser();

// A small linear congruential generator, so that a failing run can be
// replayed from its seed. Its low bits have short periods (the lowest
// alternates), so a draw below `n` is taken from the high bits.
function generator(seed) {
    let s = seed >>> 0;
    return (n) => {
        s = (Math.imul(s, 1664525) + 1013904223) >>> 0;
        return Math.floor((s / 2 ** 32) * n);
    };
}

const kEvents = [
    "Timer1Timer", "Timer2Timer", "Timer3Timer", "Timer4Timer", "Timer5Timer", "Button1Click", "Button2Click",
    "Button3Click", "Button4Click", "Button5Click", "Button6Click", "Button9Click", "Tempsrel1Click",
    "N1jourpas1Click",
];
// The field's drift moves the bodies, so its tick comes more often.
const kDrawn = [...kEvents, "Timer3Timer", "Timer3Timer"];

// JupiterY stays within 130..220 (its picture's top 5 px above); a body is
// shown while its position after a tick's drift is within 148..470, and its
// place is the position before the drift, one pixel to the right.
const kJupiterTop = [125, 215];
const kShownLeft = [148, 471];

test("a seeded run of random events keeps the machine's rules on the page", async () => {
    const seed = Number(process.env.JUPITER_WEB_EVENT_SEED || 20);
    const { page } = await simulator(held.browser, "?date=2026-03-20T21:00&seed=5#manual");
    const draw = generator(seed);
    const seen = new Set();
    let elapsed = 0;
    for (let step = 0; step < 600; ++step) {
        const name = kDrawn[draw(kDrawn.length)];
        seen.add(name);
        elapsed += draw(3000);
        const view = await page.evaluate((n, ms) => {
            JupiterPage.control.elapsedMs = ms;
            JupiterPage.input(n);
            const v = JupiterPage.view();
            const $ = (id) => document.getElementById(id);
            return {
                ...v,
                dom: {
                    button5: $("Button5").textContent,
                    button6: $("Button6").textContent,
                    button9: !$("Button9").hidden,
                    realTime: $("Tempsrel1").getAttribute("aria-checked") === "true",
                    daySteps: $("N1jourpas1").getAttribute("aria-checked") === "true",
                    boxOpen: $("box").open,
                    marks: ["Label2", "Label3", "Label5", "Label7"].map((id) => parseInt($(id).style.left, 10)),
                },
            };
        }, name, elapsed);
        const where = `seed ${seed}, step ${step} (${name})`;
        // The page shows what the View says.
        assert.equal(view.dom.button5, view.trackingOn ? "On" : "Off", where);
        assert.equal(view.dom.button6, view.chronoStop ? "Stop" : "Start", where);
        assert.equal(view.dom.button9, view.nextDayShown, where);
        assert.equal(view.dom.realTime, view.realTimeChecked, where);
        assert.equal(view.dom.daySteps, view.dayStepsChecked, where);
        assert.equal(view.dom.boxOpen, view.box !== 0, where);
        assert.deepEqual(view.dom.marks, view.stripMarks, where);
        // The machine's rules, as the View shows them.
        assert.equal(view.nextDayShown, view.dayStepsChecked, where);
        assert.notEqual(view.realTimeChecked, view.dayStepsChecked, where);
        assert.equal(view.timers[2], true, `${where}: Timer3 always runs`);
        assert.equal(view.timers[4], view.realTimeChecked, `${where}: Timer5 is real time's clock`);
        assert.equal(view.timers[3], view.dayStepsChecked, `${where}: Timer4 is the day steps' clock`);
        assert.ok(!(view.timers[0] && view.dayStepsChecked), `${where}: no refresh in day steps`);
        const top = view.jupiter.top;
        assert.ok(top >= kJupiterTop[0] && top <= kJupiterTop[1], `${where}: Jupiter's top ${top}`);
        view.squares.map((s) => s.place).concat([{ ...view.jupiter, left: view.jupiter.left + 7 }]).forEach((body) => {
            const x = body.left;
            assert.ok(!body.visible || (x >= kShownLeft[0] && x <= kShownLeft[1]), `${where}: a body shown at ${x}`);
        });
        if (view.box !== 0) {
            assert.equal(view.box, 4, `${where}: only bad weather opens a box here`);
            await page.click("#box-ok");
            await boxHandled(page);
        }
    }
    assert.deepEqual([...seen].sort(), [...new Set(kDrawn)].sort(), "every kind of event occurred");
    await page.close();
});
