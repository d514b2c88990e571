// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's page: its links and addresses, each group's kit and the
// class's zip made by jupiter-ephem compiled to WebAssembly, the same bytes
// as the native program's, its form's refusals, and its printing.
import assert from "node:assert/strict";
import { execFileSync, spawnSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";

import { launch, open } from "./browser.mjs";
import { nativeEphem, nativeRefusal } from "./native.mjs";

let browser;
let teacher;
const folder = mkdtempSync(join(tmpdir(), "teacher-"));
before(async () => {
    browser = await launch();
    teacher = await open(browser, "enseignant.html");
    await teacher.page.waitForSelector("body[data-ready]");
});
after(async () => {
    await browser?.close();
    rmSync(folder, { recursive: true, force: true });
});

const ephemInPage = (args) => teacher.page.evaluate((a) => window.jupiterEphem(a), args);

// Fills the form's fields (those given), submits it and waits until the page
// has shown that preparation's outcome.
async function prepare(page, fields) {
    return page.evaluate(async (values) => {
        for (const [id, value] of Object.entries(values)) {
            const input = document.getElementById(id);
            if (input.type === "checkbox") {
                input.checked = value;
            } else {
                input.value = value;
            }
        }
        const done = Number(document.body.dataset.prepared || 0) + 1;
        document.getElementById("session").requestSubmit();
        while (Number(document.body.dataset.prepared || 0) < done) {
            await new Promise((resolve) => requestAnimationFrame(resolve));
        }
    }, fields);
}

const kDefaults = {
    "start-date": "2026-03-20",
    "start-time": "21:00",
    nights: "33",
    groups: "4",
    "first-seed": "1",
    "decimal-comma": true,
};

// Each download of a group: its file name and its text.
function groupFiles(page, seed) {
    return page.$$eval(`section[data-seed="${seed}"] a[download]`, async (links) =>
        Promise.all(links.map(async (a) => [a.download, await (await fetch(a.href)).text()])),
    );
}

test("the page opens offline and asks for nothing outside itself", () => {
    assert.deepEqual(teacher.errors, []);
    const outside = teacher.requests.filter((u) => !/^(file|data|blob):/.test(u));
    assert.deepEqual(outside, []);
});

test("each group gets a link to the simulator with its start and seed, and its address", async () => {
    const groups = await teacher.page.$$eval("section.group", (sections) =>
        sections.map((s) => ({
            seed: s.dataset.seed,
            link: s.querySelector("a.simulator").getAttribute("href"),
            address: s.querySelector(".address-text").textContent,
        })),
    );
    assert.deepEqual(groups, [1, 2, 3, 4].map((seed) => {
        const link = `jupiter.html?date=2026-03-20T21%3A00&seed=${seed}&day-steps=&zoom=1`;
        return { seed: String(seed), link, address: new URL(link, teacher.url).href };
    }));
});

test("a group's address is copied in one click", async () => {
    const copied = await teacher.page.evaluate(async () => {
        const texts = [];
        Object.defineProperty(navigator, "clipboard", {
            value: { writeText: async (t) => texts.push(t) },
            configurable: true,
        });
        document.querySelector('section[data-seed="2"] button.copy').click();
        while (document.getElementById("status").textContent !== "Adresse copiée.") {
            await new Promise((resolve) => requestAnimationFrame(resolve));
        }
        return texts;
    });
    const address = await teacher.page.$eval('section[data-seed="2"] .address-text', (e) => e.textContent);
    assert.deepEqual(copied, [address]);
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

// What the native program gives the group of `seed`, file by file.
function nativeKit(seed, address, comma) {
    const run = ["--from", "2026-03-20 21:00", "--count", "33", "--step", "1d", "--seed", String(seed)];
    const c = comma ? ["--decimal-comma"] : [];
    return {
        "adresse.txt": `${address}\n`,
        "tableau.txt": nativeEphem([...run, ...c]),
        "tableau.csv": nativeEphem([...run, "--format", "csv", ...c]),
        "graphique.svg": nativeEphem([...run, "--format", "svg"]),
        "fiche.svg": nativeEphem([...run, "--format", "fiche", "--address", address]),
        "corrige.svg": nativeEphem([...run, "--format", "solution"]),
    };
}

test("two groups' kits are the native program's, byte for byte, every format", async () => {
    for (const seed of [2, 4]) {
        const section = `section[data-seed="${seed}"]`;
        const address = await teacher.page.$eval(`${section} .address-text`, (e) => e.textContent);
        const expected = nativeKit(seed, address, true);
        const index = seed; // the first seed is 1
        const wanted = Object.entries(expected)
            .filter(([name]) => name !== "adresse.txt")
            .map(([name, text]) => [`groupe-${index}-${name}`, text]);
        assert.deepEqual(await groupFiles(teacher.page, seed), wanted);
        const shown = await teacher.page.$eval(`${section} pre.key`, (e) => e.textContent);
        assert.equal(shown, expected["tableau.txt"]);
        assert.match(shown, / -?\d+,\d\d /, "the table takes the comma as the CSV does");
        assert.match(expected["fiche.svg"], /navigateur/);
        assert.doesNotMatch(expected["fiche.svg"], /--day-steps/);
    }
});

test("the class's zip holds every group's files, as unzip reads them", async () => {
    const zip = await teacher.page.$eval("a.class-zip", async (a) => [
        a.download,
        Array.from(new Uint8Array(await (await fetch(a.href)).arrayBuffer())),
    ]);
    assert.equal(zip[0], "seance-2026-03-20.zip");
    const file = join(folder, zip[0]);
    writeFileSync(file, Buffer.from(zip[1]));
    const tested = spawnSync("unzip", ["-t", file], { encoding: "utf8" });
    assert.equal(tested.status, 0, tested.stdout + tested.stderr);
    const unzip = (args) => execFileSync("unzip", args, { encoding: "utf8", maxBuffer: 1 << 26 });
    const read = unzip(["-Z1", file]).trim().split("\n").map((name) => [name, unzip(["-p", file, name])]);
    const expected = [];
    for (const seed of [1, 2, 3, 4]) {
        const address = await teacher.page.$eval(`section[data-seed="${seed}"] .address-text`, (e) => e.textContent);
        for (const [name, text] of Object.entries(nativeKit(seed, address, true))) {
            expected.push([`groupe-${seed}/${name}`, text]);
        }
    }
    assert.deepEqual(read, expected);
});

test("without the decimal comma the table and the CSV take the point", async () => {
    await prepare(teacher.page, { ...kDefaults, groups: "1", "decimal-comma": false });
    const run = ["--from", "2026-03-20 21:00", "--count", "33", "--step", "1d", "--seed", "1"];
    const files = Object.fromEntries(await groupFiles(teacher.page, 1));
    assert.equal(files["groupe-1-tableau.txt"], nativeEphem(run));
    assert.equal(files["groupe-1-tableau.csv"], nativeEphem([...run, "--format", "csv"]));
    await prepare(teacher.page, kDefaults);
});

// Each refusal names what was typed, in French, and leaves nothing prepared.
test("the form refuses what the simulator or the kit cannot take, naming it", async () => {
    const cases = [
        [{ "first-seed": "4294967295" }, /« 4294967295 ».*4 groupes.*au plus 4294967292/],
        [{ "first-seed": "4294967292" }, null],
        [{ "start-date": "1500-01-01" }, /« 1500-01-01 ».*du 1582-10-15 au 9999-12-31/],
        [{ "start-date": "1582-10-14" }, /« 1582-10-14 »/],
        [{ "start-date": "20/03/2026" }, /« 20\/03\/2026 ».*AAAA-MM-JJ/],
        [{ "start-date": "+020260-03-20" }, /« \+020260-03-20 »/],
        [{ "start-date": "2026-02-30" }, /^Instant de départ : « 2026-02-30 21:00 ».*février 2026 compte 28 jours/],
        [{ "start-time": "9h" }, /« 9h ».*HH:MM/],
        [{ "start-time": "24:00" }, /^Instant de départ : « 2026-03-20 24:00 »/],
        [{ nights: "41" }, /« 41 ».*de 1 à 40/],
        [{ nights: "0" }, /« 0 »/],
        [{ groups: "4.5" }, /« 4.5 »/],
        [{ "start-date": "9999-12-20" }, /« 33 ».*9999-12-31/],
        [{ "start-date": "9999-12-20", nights: "12" }, null],
    ];
    for (const [fields, refusal] of cases) {
        await prepare(teacher.page, { ...kDefaults, ...fields });
        const shown = await teacher.page.evaluate(() => ({
            refusal: document.getElementById("refusal").textContent.replace(/[\u00a0\u202f]/g, " "),
            groups: document.querySelectorAll("section.group").length,
            zip: document.querySelectorAll("a.class-zip").length,
        }));
        const what = JSON.stringify(fields);
        if (refusal) {
            assert.match(shown.refusal, refusal, what);
            assert.deepEqual([shown.groups, shown.zip], [0, 0], what);
        } else {
            assert.deepEqual([shown.refusal, shown.zip], ["", 1], what);
        }
    }
    // The page's limits are the programs' own.
    for (const date of ["1500-01-01", "1582-10-14"]) {
        assert.match(nativeRefusal(["--date", date]), new RegExp(date));
    }
    const sheet = (count) => spawnSync(process.env.JUPITER_EPHEM,
        ["--from", "2026-03-20", "--count", count, "--format", "fiche"]).status;
    assert.deepEqual([sheet("40"), sheet("41")], [0, 2]);
    await prepare(teacher.page, kDefaults);
});

test("a newer preparation wins, the earlier one ends unseen and its files are let go", async () => {
    const before = await teacher.page.$$eval("a[href^='blob:'], img[src^='blob:']",
        (all) => all.map((e) => e.href || e.src));
    const busy = await teacher.page.evaluate(async () => {
        const abandoned = Number(document.body.dataset.abandoned || 0);
        const prepared = Number(document.body.dataset.prepared);
        document.getElementById("groups").value = "40";
        document.getElementById("session").requestSubmit();
        const state = [document.getElementById("status").textContent, document.body.dataset.busy];
        document.getElementById("groups").value = "2";
        document.getElementById("first-seed").value = "11";
        document.getElementById("session").requestSubmit();
        while (Number(document.body.dataset.prepared) < prepared + 2 ||
               Number(document.body.dataset.abandoned || 0) < abandoned + 1) {
            await new Promise((resolve) => requestAnimationFrame(resolve));
        }
        return state;
    });
    assert.deepEqual(busy, ["Préparation… (groupe 1 sur 40)", "true"]);
    const seeds = await teacher.page.$$eval("section.group", (s) => s.map((e) => e.dataset.seed));
    assert.deepEqual(seeds, ["11", "12"]);
    assert.equal(await teacher.page.$eval("#status", (e) => e.textContent), "2 groupes prêts.");
    const stillThere = await teacher.page.evaluate(async (urls) => {
        const alive = [];
        for (const url of urls) {
            try {
                await fetch(url);
                alive.push(url);
            } catch {
                // revoked
            }
        }
        return alive;
    }, before);
    assert.ok(before.length > 20);
    assert.deepEqual(stillThere, []);
    await prepare(teacher.page, kDefaults);
});

// Printed, each group starts a landscape page that holds its whole table,
// and each of its three A4 documents takes a portrait page.
test("the page prints whole: a landscape page and three portrait pages a group", async () => {
    await prepare(teacher.page, { ...kDefaults, groups: "2" });
    await teacher.page.emulateMediaType("print");
    const clipped = await teacher.page.$$eval("pre.key", (all) =>
        all.filter((e) => getComputedStyle(e).overflowX !== "visible").length);
    await teacher.page.emulateMediaType(null);
    assert.equal(clipped, 0);
    const pdf = Buffer.from(await teacher.page.pdf({ preferCSSPageSize: true })).toString("latin1");
    const boxes = [...pdf.matchAll(/\/MediaBox \[0 0 ([\d.]+) ([\d.]+)\]/g)].map(
        ([, w, h]) => (Number(w) > Number(h) ? "paysage" : "portrait"));
    const group = ["paysage", "portrait", "portrait", "portrait"];
    assert.deepEqual(boxes, [...group, ...group]);
    await prepare(teacher.page, kDefaults);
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
