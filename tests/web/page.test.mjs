// SPDX-License-Identifier: GPL-3.0-or-later
// The simulator page in headless chromium: offline start, the help's worked
// example replayed from the address alone, the field's pixels against the
// Qt window's, the boxes, the help, the menu, the zooms, the address's
// refusals and a seeded run of random events. "#manual" in the address
// stops the page's own timers and clock: the tests run the timers' inputs
// themselves, as the window's tests do.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";

import { launch, open } from "./browser.mjs";
import { nativeEphem, nativeRefusal, qtWindowField } from "./native.mjs";
import { readPng } from "./png.mjs";

let browser;
before(async () => {
    browser = await launch();
});
after(() => browser?.close());

async function simulator(query, viewport) {
    const opened = await open(browser, "jupiter.html", query, viewport);
    await opened.page.waitForSelector("body[data-ready]");
    return opened;
}

const run = (page, ...inputs) =>
    page.evaluate((list) => {
        for (const name of list) {
            JupiterPage.input(name);
        }
        return JupiterPage.view();
    }, inputs);

// Closes the open box with its OK button, as a pupil does.
async function closeBox(page) {
    await page.click("#box-ok");
    await page.waitForFunction(() => !document.getElementById("box").open);
}

const boxText = (page) =>
    page.evaluate(() => (document.getElementById("box").open ? document.getElementById("box-text").textContent : null));

test("the page starts from file:// offline and asks for nothing outside itself", async () => {
    const { page, requests, errors } = await simulator("");
    assert.deepEqual(errors, []);
    assert.deepEqual(requests.filter((u) => !/^(file|data|blob):/.test(u)), []);
    const drawn = await page.$eval("#field", (c) => c.getContext("2d").getImageData(316, 100, 1, 1).data[3]);
    assert.equal(drawn, 255);
    await page.close();
});

// Day steps chosen in the menu at once (the clock stands still under
// "#manual"), or asked for by the address: the same nights.
for (const [query, entering] of [
    ["?date=2026-03-20T21:00&seed=0#manual", ["N1jourpas1Click", "Timer2Timer"]],
    ["?date=2026-03-20T21:00&seed=0&day-steps#manual", []],
]) {
    test(`the help's worked example from the address alone (${query}) gives jupiter-ephem's nights`, async () => {
        const { page } = await simulator(query);
        const nights = [];
        const record = async (bad) => {
            const view = await run(page, "Timer3Timer");
            const [d, m, y] = view.title.dateText.split("/");
            nights.push({
                date: `${y}-${m.padStart(2, "0")}-${d.padStart(2, "0")}`,
                callisto: bad ? null : 500 - view.squares[3].place.left,
                bad,
            });
        };
        await run(page, ...entering);
        await record(false);
        for (let night = 1; night < 33; ++night) {
            await run(page, "Button9Click");
            const bad = (await boxText(page)) !== null;
            if (bad) {
                assert.equal(await boxText(page), "Il fait mauvais temps...      Observation Impossible !");
                await closeBox(page);
            }
            await record(bad);
        }
        const csv = nativeEphem(["--from", "2026-03-20 21:00", "--count", "33", "--seed", "0", "--format", "csv"]);
        const [header, ...rows] = csv.trim().split("\n").map((l) => l.split(","));
        const column = (name) => header.indexOf(name);
        const expected = rows.map((r) => ({
            date: r[column("date")],
            callisto: r[column("weather")] === "1" ? null : Number(r[column("dx4")]),
            bad: r[column("weather")] === "1",
        }));
        assert.deepEqual(nights, expected);
        assert.deepEqual(nights.flatMap((n, i) => (n.bad ? [i] : [])), [3, 14, 17, 22, 29]);
        await page.close();
    });
}

// The part of the client area the page draws under its controls: the
// field's rectangle, less the legend's captions, the day-step button and
// the logo, which are HTML elements.
const underControls = (x, y) =>
    (y >= 300 && y < 345 && (x < 184 || x > 448)) || (x >= 510 && y >= 170 && y < 205) || (x >= 519 && y < 47);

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
        const { page } = await simulator(`?date=${instant}#manual`);
        if ((await boxText(page)) !== null) {
            await closeBox(page);
        }
        const inputs = events.flatMap((e) => {
            const [name, count = "1"] = e.split("*");
            return Array(Number(count)).fill(name);
        });
        await run(page, ...inputs);
        const canvas = await page.$eval("#field", (c) => Array.from(c.getContext("2d").getImageData(0, 0, 572, 407).data));
        const differences = fieldPixelsDiffer(qt, canvas);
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
    const { page } = await simulator(`?date=${instant}#manual`);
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

test("the page's timers run at the Qt window's intervals", async () => {
    const instant = "2026-03-20T21:00:00";  // night, Jupiter up: Timer1, Timer3 and Timer5 run
    const { timers } = qtWindowDescription(instant, []);
    const { page } = await open(browser, "jupiter.html", `?date=${instant}`);
    await page.evaluateOnNewDocument(() => {
        window.intervalsAsked = [];
        const setInterval = window.setInterval;
        window.setInterval = (run, ms, ...rest) => {
            window.intervalsAsked.push(ms);
            return setInterval(run, ms, ...rest);
        };
    });
    await page.reload({ waitUntil: "load" });
    await page.waitForSelector("body[data-ready]");
    // A timer starts when the View turns it on, in the timers' order.
    const asked = await page.evaluate(() => {
        JupiterPage.input("N1jourpas1Click"); // starts Timer2
        JupiterPage.input("Timer2Timer"); // starts Timer4
        return window.intervalsAsked;
    });
    assert.deepEqual(asked, [timers[0], timers[2], timers[4], timers[1], timers[3]]);
    await page.close();
});

test("the boxes are dialogs in the page; the timers run while one is open", async () => {
    const { page } = await simulator("?date=2026-03-21T12:00");
    assert.equal(await boxText(page), "Il fait Jour... Observation Impossible !");
    assert.equal(await page.$eval("#box-caption", (e) => e.textContent), "Jupiter");
    const before = await page.$eval("#title", (e) => e.textContent);
    await page.waitForFunction((t) => document.getElementById("title").textContent !== t, { timeout: 3000 }, before);
    await closeBox(page);
    assert.equal(await boxText(page), null);

    await page.click("#Apropos1");
    assert.match(await boxText(page), /^Jupiter {2}\(Simulateur\)\n/);
    assert.equal(await page.$eval("#box-caption", (e) => e.textContent), "Information");
    assert.equal(await page.$eval("#box", (e) => e.classList.contains("information")), true);
    await page.keyboard.press("Enter");
    await page.waitForFunction(() => !document.getElementById("box").open);
    await page.close();
});

test("the help opens in the page from the help document's source", async () => {
    const { page } = await simulator("?date=2026-03-20T21:00#manual");
    await page.click("#N1");
    await page.waitForFunction(() => document.getElementById("help").open);
    await page.waitForFunction(() => document.getElementById("help-document").contentDocument?.querySelector("h1"));
    const frame = await (await page.$("#help-document")).contentFrame();
    const heading = await frame.$eval("h1", (e) => e.textContent);
    assert.match(heading, /Mesure de la masse de Jupiter/);
    assert.match(await frame.$eval("body", (e) => e.textContent), /2026/);
    await page.click("#help-close");
    await page.close();
});

test("the menu's modes, the logo's page in a new tab and Quitter", async () => {
    const { page } = await simulator("?date=2026-03-20T21:00#manual");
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
    await page.keyboard.press("Space");
    assert.equal((await run(page)).jupiter.top, top - 10);
    await page.keyboard.press("Tab");
    assert.equal(await page.evaluate(() => document.activeElement.id), "Button2");

    const address = "http://www.example.org/simulateur-jupiter";
    const tab = browser.waitForTarget((t) => t.url().startsWith(address), { timeout: 5000 });
    await page.click("#Image2");
    await (await (await tab).page())?.close();

    await page.click("#Quitter1");
    await page.waitForSelector("body[data-stopped]");
    assert.equal(await page.$eval("#window", (e) => e.hidden), true);
    assert.match(await page.$eval("#stopped", (e) => e.textContent), /La simulation est arrêtée/);
    await page.close();
});

test("zoom 2 draws every pixel of the field as an exact 2 x 2 block", async () => {
    const { page } = await simulator("?date=2023-12-15T21:00&zoom=2#manual");
    await run(page, ...Array(150).fill("Timer3Timer"));
    const canvas = await page.$eval("#field", (c) => Array.from(c.getContext("2d").getImageData(0, 0, 572, 407).data));
    const box = await page.$eval("#field", (c) => {
        const r = c.getBoundingClientRect();
        return { x: r.x, y: r.y, width: r.width, height: r.height };
    });
    assert.deepEqual([box.width, box.height], [1144, 814]);
    const shot = readPng(await page.screenshot({ clip: { x: box.x + 296, y: box.y + 48, width: 674, height: 674 } }));
    const wrong = [];
    for (let y = 0; y < 674; ++y) {
        for (let x = 0; x < 674; ++x) {
            if (underControls((x >> 1) + 148, (y >> 1) + 24)) {
                continue;
            }
            const i = 4 * (((y >> 1) + 24) * 572 + (x >> 1) + 148);
            const s = shot.pixel(x, y);
            if (s[0] !== canvas[i] || s[1] !== canvas[i + 1] || s[2] !== canvas[i + 2]) {
                wrong.push(`(${x}, ${y})`);
            }
        }
    }
    assert.deepEqual(wrong.slice(0, 5), [], `${wrong.length} screen pixels differ`);
    await page.close();
});

test("full screen on a 1024 x 768 projector shows the whole window, larger", async () => {
    const { page } = await simulator("?date=2026-03-20T21:00#manual", { width: 1024, height: 768 });
    await page.click("#full-screen");
    await page.waitForFunction(() => document.fullscreenElement !== null);
    await page.waitForFunction(() => Number(document.body.dataset.zoom) > 1);
    const r = await page.$eval("#window", (e) => {
        const b = e.getBoundingClientRect();
        return { left: b.left, top: b.top, right: b.right, bottom: b.bottom, w: innerWidth, h: innerHeight };
    });
    assert.ok(r.left >= 0 && r.top >= 0 && r.right <= r.w && r.bottom <= r.h, JSON.stringify(r));
    assert.ok(r.right - r.left > 900, JSON.stringify(r));
    await page.close();
});

// French typography's no-break spaces, as the core writes them.
const nb = "\u00a0";
const nnb = "\u202f";

test("a bad address is refused in French, in the words of the address", async () => {
    // A value's own reason is the command line's, after the parameter's name.
    const valueCases = [
        ["seed=abc", ["--seed", "abc"]],
        ["seed=4294967296", ["--seed", "4294967296"]],
        ["date=2026-02-30T21:00", ["--date", "2026-02-30T21:00"]],
        ["date=1500-01-01", ["--date", "1500-01-01"]],
        ["date=demain", ["--date", "demain"]],
    ];
    const cases = valueCases.map(([query, args]) => [
        query,
        `Paramètre ${args[0].slice(2)} de l'adresse${nb}: ` +
            nativeRefusal(args).replace(`jupiter${nb}: ${args[0]}${nb}: `, ""),
    ]);
    const hidden = `contient un caractère invisible (nul ou de sens d'écriture), qui n'est pas admis`;
    cases.push(
        ["zoom=7", `Paramètre zoom de l'adresse${nb}: «${nb}7${nb}» n'est pas un zoom${nnb}; attendu un entier de 1 à 4, par exemple zoom=2`],
        ["couleur=bleu", `Paramètre inconnu «${nb}couleur=bleu${nb}» dans l'adresse${nnb}; paramètres reconnus${nb}: date, seed, day-steps, zoom, full-screen, help, version`],
        ["day-steps=--help", `Le paramètre day-steps de l'adresse ne prend pas de valeur${nb}: «${nb}day-steps=--help${nb}»`],
        ["prepare", `Paramètre prepare de l'adresse${nb}: le formulaire «${nb}Préparer une séance${nb}» est celui du simulateur installé${nnb}; dans un navigateur, la page enseignant.html prépare la séance et donne l'adresse de chaque groupe`],
        // A NUL never cuts a value into an option, a direction control
        // never shows the line reversed.
        ["seed=1%00--help", `Paramètre seed de l'adresse${nb}: la valeur «${nb}1?--help${nb}» ${hidden}`],
        ["date=%E2%80%AE2026-03-20", `Paramètre date de l'adresse${nb}: la valeur «${nb}?2026-03-20${nb}» ${hidden}`],
    );
    for (const [query, refusal] of cases) {
        const { page } = await simulator(`?${query}`);
        assert.equal(await page.$eval("#window", (e) => e.hidden), true);
        assert.equal(await page.$eval("#refusal-text", (e) => e.textContent), refusal, query);
        await page.close();
    }
    const { page } = await simulator("?help");
    const help = execFileSync(process.env.JUPITER_PROGRAM, ["--help"], { encoding: "utf8" });
    assert.equal(await page.$eval("#refusal-text", (e) => e.textContent), help);
    await page.close();
});

// A browser grants full screen only in answer to the user: the address's
// full-screen comes with the first click.
test("full-screen in the address enters full screen at the first click", async () => {
    const { page } = await simulator("?date=2026-03-20T21:00&full-screen#manual", { width: 1024, height: 768 });
    assert.equal(await page.evaluate(() => document.fullscreenElement), null);
    await page.click("#field");
    await page.waitForFunction(() => document.fullscreenElement !== null);
    await page.waitForFunction(() => Number(document.body.dataset.zoom) > 1);
    await page.close();
});

// A small linear congruential generator, so that a failing run can be
// replayed from its seed.
function* draws(seed) {
    let s = seed >>> 0;
    for (;;) {
        s = (Math.imul(s, 1664525) + 1013904223) >>> 0;
        yield s;
    }
}

test("a seeded run of random events keeps the machine's rules on the page", async () => {
    const seed = Number(process.env.JUPITER_WEB_EVENT_SEED || 20);
    const { page } = await simulator("?date=2026-03-20T21:00&seed=5#manual");
    const events = [
        "Timer1Timer", "Timer2Timer", "Timer3Timer", "Timer3Timer", "Timer3Timer", "Timer4Timer",
        "Timer5Timer", "Button1Click", "Button2Click", "Button3Click", "Button4Click", "Button5Click",
        "Button6Click", "Button9Click", "Tempsrel1Click", "N1jourpas1Click",
    ];
    const random = draws(seed);
    let elapsed = 0;
    for (let step = 0; step < 600; ++step) {
        const name = events[random.next().value % events.length];
        elapsed += random.next().value % 3000;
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
        assert.ok(view.jupiter.top >= 125 && view.jupiter.top <= 215, `${where}: JupiterY within 130..220`);
        for (const body of [view.jupiter, ...view.squares.map((s) => s.place)]) {
            const x = body === view.jupiter ? body.left + 7 : body.left;
            assert.ok(!body.visible || (x >= 147 && x <= 471), `${where}: a body shown outside the field`);
        }
        if (view.box !== 0) {
            assert.equal(view.box, 4, `${where}: only bad weather opens a box here`);
            await closeBox(page);
        }
    }
    await page.close();
});
