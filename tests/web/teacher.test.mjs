// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's page: its links, and jupiter-ephem compiled to WebAssembly
// giving the same answer keys as the native program.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { after, before, test } from "node:test";

import { launch, open } from "./browser.mjs";
import { nativeEphem } from "./native.mjs";

let browser;
let teacher;
before(async () => {
    browser = await launch();
    teacher = await open(browser, "enseignant.html");
    await teacher.page.waitForSelector("body[data-ready]");
});
after(() => browser?.close());

const ephemInPage = (args) => teacher.page.evaluate((a) => window.jupiterEphem(a), args);

test("the page opens offline and asks for nothing outside itself", () => {
    assert.deepEqual(teacher.errors, []);
    const outside = teacher.requests.filter((u) => !/^(file|data|blob):/.test(u));
    assert.deepEqual(outside, []);
});

test("each group gets a link to the simulator with its start and seed", async () => {
    const groups = await teacher.page.$$eval("section.group", (sections) =>
        sections.map((s) => ({
            seed: s.dataset.seed,
            link: s.querySelector("a.simulator").getAttribute("href"),
        })),
    );
    assert.deepEqual(groups, [1, 2, 3, 4].map((seed) => ({
        seed: String(seed),
        link: `jupiter.html?date=2026-03-20T21%3A00&seed=${seed}&day-steps=&zoom=1`,
    })));
});

test("a group's link starts the simulator in day steps at the session's instant", async () => {
    const opened = browser.waitForTarget((t) => t.url().includes("jupiter.html?date="));
    await teacher.page.click('section[data-seed="3"] a.simulator');
    const page = await (await opened).page();
    await page.waitForSelector("body[data-ready]");
    assert.equal(new URL(page.url()).search, "?date=2026-03-20T21%3A00&seed=3&day-steps=&zoom=1");
    const view = await page.evaluate(() => JupiterPage.view());
    assert.deepEqual(view.title.clock.slice(0, 5), [2026, 3, 20, 21, 0]);
    assert.equal(view.dayStepsChecked, true);
    await page.close();
});

test("the answer keys shown and offered are the native program's", async () => {
    const run = ["--from", "2026-03-20 21:00", "--count", "33", "--step", "1d", "--seed", "2"];
    const shown = await teacher.page.$eval('section[data-seed="2"] pre.key', (e) => e.textContent);
    assert.equal(shown, nativeEphem(run));
    const files = await teacher.page.$$eval('section[data-seed="2"] a[download]', async (links) =>
        Promise.all(links.map(async (a) => [a.download, await (await fetch(a.href)).text()])),
    );
    assert.deepEqual(files, [
        ["corrige-groupe-2.csv", nativeEphem([...run, "--format", "csv", "--decimal-comma"])],
        ["graphique-groupe-2.svg", nativeEphem([...run, "--format", "svg"])],
    ]);
});

test("a bad start is refused with the program's French message", async () => {
    await teacher.page.$eval("#start", (e) => {
        e.type = "text";
        e.value = "2026-02-30T21:00";
    });
    await teacher.page.click("form button");
    await teacher.page.waitForFunction(() => document.getElementById("refusal").textContent !== "");
    const refusal = await teacher.page.$eval("#refusal", (e) => e.textContent);
    const native = spawnSync(process.env.JUPITER_EPHEM, ["--from", "2026-02-30T21:00"], { encoding: "utf8" });
    assert.equal(native.status, 2);
    assert.equal(`${refusal}\n`, native.stderr);
    assert.match(refusal, /2026-02-30/);
    assert.equal(await teacher.page.$$eval("section.group", (s) => s.length), 0);
});

// Compiled for WebAssembly the computation may differ from the native one in
// the last bits of a double; no printed digit may.
test("long runs print the same figures as the native program", async () => {
    const runs = [
        ["--from", "1900-01-01 00:00", "--count", "20000", "--step", "61h", "--format", "csv"],
        ["--from", "2024-01-01 00:00", "--count", "20000", "--step", "7m", "--format", "json"],
        ["--from", "2026-03-20 21:00", "--count", "2000", "--seed", "7", "--format", "csv"],
        ["--from", "2026-03-01 21:00", "--count", "31", "--seed", "3", "--format", "svg"],
        ["--from", "1600-06-15 03:30", "--count", "500", "--step", "13h"],
    ];
    for (const run of runs) {
        const page = await ephemInPage(run);
        assert.equal(page.status, 0, page.stderr);
        assert.ok(page.stdout === nativeEphem(run), `jupiter-ephem ${run.join(" ")} differs`);
    }
});
