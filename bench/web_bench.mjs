// SPDX-License-Identifier: GPL-3.0-or-later
// The browser pages' figures, in each browser engine installed (Debian's
// chromium and firefox-esr, headless; make web-bench; not a test): the
// pages' sizes and the page module's, the time from opening the simulator
// page to its first drawn field against a blank page's first paint, one
// real-time refresh in the page against the native one, and the processor
// that all the browser's processes take while the page sits idle, against
// an empty page running the same timers.
//
//   cd tests/web && node ../../bench/web_bench.mjs BUILD_DIR
// JUPITER_BENCH_IDLE_SECONDS (60) sets each idle measurement's length.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import { createRequire } from "node:module";
import os from "node:os";
import path from "node:path";
import { pathToFileURL } from "node:url";
import zlib from "node:zlib";

const build = path.resolve(process.argv[2] || "build");
const webDir = path.join(build, "web");
const idleSeconds = Number(process.env.JUPITER_BENCH_IDLE_SECONDS || 60);
// puppeteer-core from tests/web, the working folder.
const puppeteer = createRequire(path.resolve("package.json"))("puppeteer-core");

const engines = [
    { name: "chromium", browser: "chrome", executablePath: "/usr/bin/chromium",
      args: ["--no-sandbox", "--disable-gpu", "--font-render-hinting=none"] },
    { name: "firefox-esr", browser: "firefox", executablePath: "/usr/bin/firefox-esr", args: [] },
].filter((e) => fs.existsSync(e.executablePath));

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const kB = (bytes) => `${(bytes / 1000).toFixed(0)} kB`;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The pages beside the simulator's: a blank page with one word, for the
// first paint, and an empty page with the simulator's timers in real time
// (Timer1, Timer3, Timer5), doing nothing.
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "jupiter-bench-"));
fs.writeFileSync(path.join(scratch, "blank.html"), "<!DOCTYPE html><title>blank</title><p>Jupiter</p>");
fs.writeFileSync(path.join(scratch, "timers.html"),
    "<!DOCTYPE html><title>timers</title><script>for (const ms of [30000, 200, 1000]) setInterval(() => {}, ms);</script>");
const address = (file, query = "") =>
    pathToFileURL(path.isAbsolute(file) ? file : path.join(webDir, file)).href + query;

// Processor time, in seconds, of a process and all its descendants.
function treeSeconds(root) {
    const parents = new Map();
    const times = new Map();
    for (const entry of fs.readdirSync("/proc")) {
        if (!/^\d+$/.test(entry)) {
            continue;
        }
        try {
            const stat = fs.readFileSync(`/proc/${entry}/stat`, "utf8");
            const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
            parents.set(Number(entry), Number(fields[1]));
            times.set(Number(entry), Number(fields[11]) + Number(fields[12]));
        } catch {
            // gone meanwhile
        }
    }
    let ticks = 0;
    for (const [pid, time] of times) {
        for (let p = pid; p > 1; p = parents.get(p)) {
            if (p === root) {
                ticks += time;
                break;
            }
        }
    }
    return ticks / 100;  // USER_HZ
}

async function launch(engine) {
    return puppeteer.launch({
        browser: engine.browser, executablePath: engine.executablePath, headless: true, args: engine.args,
    });
}

async function opened(browser, url, ready) {
    const page = await browser.newPage();
    await page.setViewport({ width: 1024, height: 768 });
    await page.goto(url, { waitUntil: "load" });
    if (ready) {
        await page.waitForSelector("body[data-ready]");
    }
    return page;
}

// Per cent of one core over idleSeconds, for the whole browser with this
// one page open in it (the first two seconds after loading left out);
// `atRest` first lets the sky drift until every body has left the field.
async function idleShare(engine, url, ready, atRest = false) {
    const browser = await launch(engine);
    const page = await opened(browser, url, ready);
    if (atRest) {
        await page.evaluate(() => {
            for (let i = 0; i < 700; ++i) {
                JupiterPage.input("Timer3Timer");
            }
        });
    }
    await sleep(2000);
    const pid = browser.process().pid;
    const before = treeSeconds(pid);
    const t0 = performance.now();
    await sleep(idleSeconds * 1000);
    const share = (100 * (treeSeconds(pid) - before)) / ((performance.now() - t0) / 1000);
    await browser.close();
    return share;
}

async function firstPaints(engine) {
    const browser = await launch(engine);
    const field = [];
    const blank = [];
    for (let i = 0; i < 15; ++i) {
        const page = await opened(browser, address("jupiter.html", "?date=2026-03-20T21:00"), true);
        field.push(await page.evaluate(() => performance.getEntriesByName("first-field")[0].startTime));
        await page.close();
        const empty = await opened(browser, address(path.join(scratch, "blank.html")), false);
        await empty.waitForFunction(() => performance.getEntriesByName("first-contentful-paint").length > 0);
        blank.push(await empty.evaluate(() => performance.getEntriesByName("first-contentful-paint")[0].startTime));
        await empty.close();
    }
    await browser.close();
    return { field: median(field), blank: median(blank) };
}

async function refreshes(engine) {
    const browser = await launch(engine);
    const page = await opened(browser, address("jupiter.html", "?date=2026-03-20T21:00#manual"), true);
    const runs = [];
    for (let i = 0; i < 7; ++i) {
        runs.push(await page.evaluate(() => JupiterPage.timeInput("Timer1Timer", 2000)));
    }
    const ticks = await page.evaluate(() => JupiterPage.timeInput("Timer3Timer", 2000));
    await browser.close();
    return { machine: median(runs.map((r) => r.machine)), drawn: median(runs.map((r) => r.drawn)), tick: ticks.drawn };
}

const native = JSON.parse(
    execFileSync(path.join(build, "bench", "jupiter_refresh_bench"), [
        "--benchmark_format=json", "--benchmark_repetitions=7", "--benchmark_report_aggregates_only=true",
    ], { encoding: "utf8" }),
).benchmarks.find((b) => b.aggregate_name === "median");
const nativeMs = native.real_time / (native.time_unit === "ns" ? 1e6 : 1e3);

const module = fs.readFileSync(path.join(build, "web-wasm", "web", "wasm", "jupiter-web.wasm"));
console.log(`jupiter.html             ${kB(fs.statSync(path.join(webDir, "jupiter.html")).size)}`);
console.log(`enseignant.html          ${kB(fs.statSync(path.join(webDir, "enseignant.html")).size)}`);
console.log(`page module              ${kB(module.length)}, ${kB(zlib.gzipSync(module, { level: 9 }).length)} gzipped`);
for (const engine of engines) {
    console.log(`-- ${engine.name}`);
    const paints = await firstPaints(engine);
    console.log(`open -> first field      ${paints.field.toFixed(0)} ms, blank page's first paint ${paints.blank.toFixed(0)} ms` +
        ` (${(paints.field / paints.blank).toFixed(2)}x; medians of 15)`);
    const r = await refreshes(engine);
    console.log(`refresh, page (machine)  ${(r.machine * 1000).toFixed(1)} µs (native ${(nativeMs * 1000).toFixed(1)} µs, page ${(r.machine / nativeMs).toFixed(2)}x)`);
    console.log(`refresh, page + drawing  ${(r.drawn * 1000).toFixed(1)} µs`);
    console.log(`field tick + drawing     ${(r.tick * 1000).toFixed(1)} µs`);
    const simulator = address("jupiter.html", "?date=2026-03-20T21:00");
    const timers = await idleShare(engine, address(path.join(scratch, "timers.html")), false);
    const drifting = await idleShare(engine, simulator, true);
    const atRest = await idleShare(engine, simulator, true, true);
    console.log(`idle, all processes      empty page with the same timers ${timers.toFixed(2)} % of one core` +
        ` (${idleSeconds} s each)`);
    console.log(`  the sky drifting       ${drifting.toFixed(2)} % (${(drifting / timers).toFixed(2)}x)`);
    console.log(`  the bodies gone by     ${atRest.toFixed(2)} % (${(atRest / timers).toFixed(2)}x)`);
}
fs.rmSync(scratch, { recursive: true });
