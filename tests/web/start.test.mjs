// SPDX-License-Identifier: GPL-3.0-or-later
// The page's start: offline from file://, the address's refusals in the
// words of the address, an odd locale and a browser that lacks what the
// page needs.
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
        const { page } = await simulator(held.browser, `?${query}`);
        assert.equal(await page.$eval("#window", (e) => e.hidden), true);
        // Nothing to enlarge: the window is not there.
        assert.equal(await page.$eval("#full-screen", (e) => e.hidden), true, query);
        assert.equal(await page.$eval("#refusal-text", (e) => e.textContent), refusal, query);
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
