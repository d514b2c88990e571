// SPDX-License-Identifier: GPL-3.0-or-later
// The page's start: offline from file://, and the address's refusals, as the
// command line refuses them.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { test } from "node:test";

import { runsBeforeScripts } from "./browser.mjs";
import { nativeRefusal } from "./native.mjs";
import { simulator, useBrowser } from "./simulator.mjs";

const held = useBrowser();

test("the page starts from file:// offline and asks for nothing outside itself", async () => {
    const { page, requests, errors } = await simulator(held.browser, "");
    assert.equal(await page.evaluate(() => document.body.dataset.ready), "true");
    assert.deepEqual(errors, []);
    assert.deepEqual(requests.filter((u) => !/^(file|data|blob):/.test(u)), []);
    const drawn = await page.$eval("#field", (c) => c.getContext("2d").getImageData(316, 100, 1, 1).data[3]);
    assert.equal(drawn, 255);
    await page.close();
});

test("a bad address is refused in French, as the command line refuses it", async () => {
    const cases = [
        ["seed=abc", ["--seed", "abc"]],
        ["seed=4294967296", ["--seed", "4294967296"]],
        ["zoom=7", ["--zoom", "7"]],
        ["date=2026-02-30T21:00", ["--date", "2026-02-30T21:00"]],
        ["date=1500-01-01", ["--date", "1500-01-01"]],
        ["date=demain", ["--date", "demain"]],
        ["couleur=bleu", ["--couleur", "bleu"]],
    ];
    for (const [query, args] of cases) {
        const { page } = await simulator(held.browser, `?${query}`);
        assert.equal(await page.$eval("#window", (e) => e.hidden), true);
        assert.equal(await page.$eval("#refusal-text", (e) => e.textContent), nativeRefusal(args), query);
        await page.close();
    }
    const { page } = await simulator(held.browser, "?help");
    const help = execFileSync(process.env.JUPITER_PROGRAM, ["--help"], { encoding: "utf8" });
    assert.equal(await page.$eval("#refusal-text", (e) => e.textContent), help);
    await page.close();
});

// WebKit's tests run with LANG=C.UTF-8, which it gives the page as "C": there
// every test opens the page so.
const inBrowser = { skip: runsBeforeScripts ? false : "the driver runs no script before the page's" };

test("an odd locale gives French formats; a browser's own gives its own", inBrowser, async () => {
    for (const [language, title] of [
        ["C", "20/03/2026    21:00:00"],
        ["POSIX", "20/03/2026    21:00:00"],
        ["fr_FR.UTF-8@euro", "20/03/2026    21:00:00"],
        ["de-DE", "20.03.26    21:00:00"],
    ]) {
        const { page, errors } = await simulator(held.browser, "?date=2026-03-20T21:00#manual", undefined,
            `Object.defineProperty(Navigator.prototype, "language", { get: () => ${JSON.stringify(language)} });`);
        assert.deepEqual(errors, [], language);
        assert.equal(await page.evaluate(() => navigator.language), language);
        const shown = await page.$eval("#title", (e) => e.textContent);
        assert.ok(shown.endsWith(title), `${language}: ${shown}`);
        await page.close();
    }
});

test("a browser without WebAssembly says so in French in the window's place", inBrowser, async () => {
    const { page } = await simulator(held.browser, "", undefined, "delete globalThis.WebAssembly;");
    assert.equal(await page.evaluate(() => document.body.dataset.ready), "unsupported");
    assert.equal(await page.$eval("#window", (e) => e.hidden), true);
    const text = await page.$eval("#unsupported", (e) => e.textContent.replace(/\s+/g, " "));
    assert.match(text, /Il lui manque : WebAssembly\./);
    assert.match(text, /Firefox .*Chrome.*Safari/);
    await page.close();
});
