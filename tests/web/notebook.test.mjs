// SPDX-License-Identifier: GPL-3.0-or-later
// The pupils' notebook in the page, in headless chromium: ten nights of a
// group's day steps fill the table as the answer key dates them, the pupil
// types Callisto's distances in three units and the chronometer's reading,
// lays a sinusoid, downloads the CSV, finds the notebook again on reloading,
// and imports the file into another browser; what is not this group's
// notebook is refused in French. "#manual" lets the test run the machine's
// inputs itself.
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";

import { launch, open } from "./browser.mjs";
import { nativeEphem } from "./native.mjs";

const kGroup = "?date=2026-03-20T21:00&seed=2&day-steps#manual";
const kNights = 10;

let browser;
let dir;
before(async () => {
    browser = await launch();
    dir = fs.mkdtempSync(path.join(os.tmpdir(), "jupiter-notebook-"));
});
after(async () => {
    await browser?.close();
    fs.rmSync(dir, { recursive: true, force: true });
});

async function notebookPage(query, context = browser) {
    const { page, errors } = await open(context, "jupiter.html", query);
    await page.waitForSelector("body[data-notebook=ready]");
    page.on("dialog", (d) => d.accept());
    return { page, errors };
}

const run = (page, ...inputs) =>
    page.evaluate((list) => {
        for (const name of list) {
            JupiterPage.input(name);
        }
        return JupiterPage.view();
    }, inputs);

const rowCount = (page) => page.$eval("#notebook-table tbody", (b) => b.rows.length);
const column = (page, index) =>
    page.$$eval("#notebook-table tbody tr", (rows, i) => rows.map((r) => r.cells[i].textContent), index);
const csvOf = (page) => page.evaluate(() => JupiterNotebook.csv());

// The answer key's nights for the group: dates, lost nights, Callisto's pixels.
function answerKey() {
    const csv = nativeEphem(["--from", "2026-03-20 21:00", "--count", String(kNights), "--seed", "2", "--format", "csv"]);
    const [header, ...rows] = csv.trim().split("\n").map((l) => l.split(","));
    const at = (name) => header.indexOf(name);
    return rows.map((r) => ({
        date: r[at("date")].split("-").reverse().join("/"),
        lost: r[at("weather")] === "1",
        dx4: Number(r[at("dx4")]),
    }));
}

// Day steps until the table has `count` rows, closing the bad-weather boxes.
async function stepTo(page, count) {
    while ((await rowCount(page)) < count) {
        const before = await rowCount(page);
        await run(page, "Button9Click");
        if (await page.$eval("#box", (b) => b.open)) {
            await page.click("#box-ok");
        }
        await page.waitForFunction((n) => document.querySelector("#notebook-table tbody").rows.length > n, {}, before);
    }
}

const commaRadii = (pixels) => String(Math.round((pixels / 7) * 1000) / 1000).replace(".", ",");

let exported = "";

test("ten nights dated as the answer key dates them, typed in three units, plotted and downloaded", async () => {
    const { page, errors } = await notebookPage(kGroup);
    await page.click("#Releve1");
    assert.equal(await page.$eval("#notebook", (d) => d.open), true);
    assert.equal(await page.evaluate(() => document.activeElement.id), "notebook-satellite");
    await stepTo(page, kNights);
    const key = answerKey();
    assert.deepEqual(await column(page, 1), key.map((k) => k.date));
    assert.deepEqual(
        await column(page, 3),
        key.map((k) => (k.lost ? "mauvais temps" : "oui")),
    );
    assert.ok(key.some((k) => k.lost), "seed 2 loses a night in ten");

    // Callisto, as a pupil types it: the side, then the distance in pixels,
    // radii or (a fifth of the pixels) seconds, with a decimal comma.
    await page.select("#notebook-satellite", "IV\u00a0: Callisto");
    const units = ["pixels", "rayons", "secondes"];
    for (const [n, k] of key.entries()) {
        const row = `#notebook-table tbody tr:nth-child(${n + 1})`;
        if (k.lost) {
            assert.equal(await page.$eval(`${row} input`, (e) => e.disabled), true);
            continue;
        }
        const unit = units[n % 3];
        const value = unit === "pixels" ? Math.abs(k.dx4) : unit === "rayons" ? Math.abs(k.dx4) / 7 : Math.abs(k.dx4) / 5;
        await page.select(`${row} td:nth-child(5) select`, k.dx4 >= 0 ? "ouest" : "est");
        await page.select(`${row} td:nth-child(7) select`, unit);
        await page.type(`${row} input`, String(value).replace(".", ","));
    }
    const expectedX = key.map((k) => (k.lost ? "" : (k.dx4 < 0 ? "-" : "") + commaRadii(Math.abs(k.dx4))));
    assert.deepEqual(await column(page, 8), expectedX);

    // A typing that is not a number is shown as such and changes nothing.
    const first = "#notebook-table tbody tr:nth-child(1) input";
    await page.type(first, "x");
    assert.equal(await page.$eval(first, (e) => e.getAttribute("aria-invalid")), "true");
    await page.keyboard.press("Backspace");
    assert.equal(await page.$eval(first, (e) => e.getAttribute("aria-invalid")), "false");

    // The chronometer's last reading in one click.
    await page.evaluate(() => {
        JupiterPage.control.elapsedMs = 100000;
        JupiterPage.input("Button6Click");
        JupiterPage.control.elapsedMs = 109800;
        JupiterPage.input("Button6Click");
    });
    await page.select("#notebook-satellite", "I\u00a0: Io");
    await page.select("#notebook-table tbody tr:nth-child(2) td:nth-child(5) select", "est");
    await page.click("#notebook-table tbody tr:nth-child(2) td:nth-child(8) button");
    assert.equal(await page.$eval("#notebook-table tbody tr:nth-child(2) input", (e) => e.value), "9,8");
    assert.deepEqual((await column(page, 8))[1], "-7");

    // The pupil's sinusoid over Callisto's points.
    await page.select("#notebook-satellite", "IV\u00a0: Callisto");
    const typed = key.filter((k) => !k.lost).length;
    assert.equal(await page.$eval("#notebook-plot", (c) => c.dataset.points), String(typed));
    assert.equal(await page.$eval("#notebook-plot", (c) => c.dataset.sinusoid), "0");
    for (const [i, v] of [[0, "3"], [1, "16,7"]]) {
        await page.click(`#notebook-sinusoid-${i}`, { clickCount: 3 });
        await page.type(`#notebook-sinusoid-${i}`, v);
    }
    assert.ok(Number(await page.$eval("#notebook-plot", (c) => c.dataset.sinusoid)) > 100);

    // Every control of the table says what it is for.
    const unlabelled = await page.$$eval("#notebook-table tbody :is(input, select, button)", (all) =>
        all.filter((e) => !e.getAttribute("aria-label")).length,
    );
    assert.equal(unlabelled, 0);
    assert.equal(
        await page.$eval("#notebook-table tbody tr:nth-child(3) input", (e) => e.getAttribute("aria-label")),
        "Distance IV\u00a0: Callisto, nuit 2",
    );

    // The download: the notebook's CSV, byte for byte.
    const cdp = await browser.target().createCDPSession();
    await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: dir, eventsEnabled: true });
    const done = new Promise((resolve) =>
        cdp.on("Browser.downloadProgress", (e) => e.state === "completed" && resolve()),
    );
    await page.click("#notebook-export");
    await done;
    const file = path.join(dir, "releve-graine-2-20260320-210000.csv");
    exported = fs.readFileSync(file, "utf8");
    assert.equal(exported, await csvOf(page));
    assert.ok(exported.startsWith("\ufeffNuit;Date;Heure;t (jours);Observation;"));
    assert.equal(exported.split("\r\n").length, kNights + 2);

    // Escape closes the panel and gives the focus back to its menu command.
    await page.focus("#notebook-satellite");
    await page.keyboard.press("Escape");
    assert.equal(await page.$eval("#notebook", (d) => d.open), false);
    assert.equal(await page.evaluate(() => document.activeElement.id), "Releve1");

    // The same group's page again: the notebook from the browser's storage.
    await page.reload({ waitUntil: "load" });
    await page.waitForSelector("body[data-notebook=ready]");
    assert.equal(await csvOf(page), exported);
    assert.deepEqual(errors, []);
    await page.close();
});

test("the file read back on another browser; what is not this group's notebook is refused", async () => {
    assert.ok(exported, "the first test downloaded a notebook");
    const elsewhere = await browser.createBrowserContext();
    const { page } = await notebookPage(kGroup, elsewhere);
    await page.click("#Releve1");
    const empty = await csvOf(page);
    assert.equal(empty.split("\r\n").length, 3, "the header and the first night only");

    const upload = async (content, name) => {
        const file = path.join(dir, name);
        fs.writeFileSync(file, content);
        const input = await page.$("#notebook-file");
        await input.uploadFile(file);
        await page.waitForFunction((n) => document.getElementById("notebook-status").textContent.includes(n) ||
            document.getElementById("notebook-status").textContent.includes("relevé"), {}, name);
        return page.$eval("#notebook-status", (e) => e.textContent);
    };
    const refusal = await upload("a;b;c\n1;2;3\n", "autre.csv");
    assert.match(refusal, /^Ce fichier n'est pas un relevé des mesures du simulateur .* le relevé en cours est gardé\.$/);
    assert.equal(await csvOf(page), empty);

    const otherGroup = exported.replaceAll(";2;20/03/2026 21:00:00", ";3;20/03/2026 21:00:00");
    assert.match(await upload(otherGroup, "groupe3.csv"), /autre simulateur \(graine 3, début 20\/03\/2026 21:00:00\)/);
    assert.equal(await csvOf(page), empty);

    assert.equal(await upload(exported, "releve.csv"), "releve.csv");
    assert.equal(await csvOf(page), exported);
    assert.equal(await rowCount(page), kNights);
    await page.close();
    await elsewhere.close();
});
