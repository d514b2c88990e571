// SPDX-License-Identifier: GPL-3.0-or-later
// The browser pages' figures, in Debian's chromium, headless (make web-bench;
// not a test): the pages' sizes, the time from opening the simulator page to
// its first drawn field, one real-time refresh in the page against the
// native one, and the processor the page takes while idle.
//
//   cd tests/web && node ../../bench/web_bench.mjs BUILD_DIR
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";

const build = path.resolve(process.argv[2] || "build");
process.env.JUPITER_WEB_DIR = path.join(build, "web");
const { launch, open } = await import(path.resolve("browser.mjs"));

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const kB = (file) => (fs.statSync(path.join(build, "web", file)).size / 1000).toFixed(0);

const browser = await launch();
const firstField = [];
for (let i = 0; i < 15; ++i) {
    const { page } = await open(browser, "jupiter.html", "?date=2026-03-20T21:00");
    await page.waitForSelector("body[data-ready]");
    firstField.push(await page.evaluate(() => performance.getEntriesByName("first-field")[0].startTime));
    await page.close();
}

const { page } = await open(browser, "jupiter.html", "?date=2026-03-20T21:00#manual");
await page.waitForSelector("body[data-ready]");
const refreshes = [];
for (let i = 0; i < 7; ++i) {
    refreshes.push(await page.evaluate(() => JupiterPage.timeInput("Timer1Timer", 2000)));
}
const ticks = await page.evaluate(() => JupiterPage.timeInput("Timer3Timer", 2000));
await page.close();

const native = JSON.parse(
    execFileSync(path.join(build, "bench", "jupiter_refresh_bench"), [
        "--benchmark_format=json", "--benchmark_repetitions=7", "--benchmark_report_aggregates_only=true",
    ], { encoding: "utf8" }),
).benchmarks.find((b) => b.aggregate_name === "median");
const nativeMs = native.real_time / (native.time_unit === "ns" ? 1e6 : 1e3);

const idle = await open(browser, "jupiter.html", "?date=2026-03-20T21:00");
await idle.page.waitForSelector("body[data-ready]");
await new Promise((r) => setTimeout(r, 1000));
const m0 = await idle.page.metrics();
await new Promise((r) => setTimeout(r, 10000));
const m1 = await idle.page.metrics();
const idleShare = (m1.TaskDuration - m0.TaskDuration) / (m1.Timestamp - m0.Timestamp);
await browser.close();

const machineMs = median(refreshes.map((r) => r.machine));
console.log(`jupiter.html             ${kB("jupiter.html")} kB`);
console.log(`enseignant.html          ${kB("enseignant.html")} kB`);
console.log(`open -> first field      ${median(firstField).toFixed(0)} ms (median of 15)`);
console.log(`refresh, page (machine)  ${(machineMs * 1000).toFixed(1)} µs`);
console.log(`refresh, page + drawing  ${(median(refreshes.map((r) => r.drawn)) * 1000).toFixed(1)} µs`);
console.log(`refresh, native          ${(nativeMs * 1000).toFixed(1)} µs  (page ${(machineMs / nativeMs).toFixed(2)}x)`);
console.log(`field tick + drawing     ${(ticks.drawn * 1000).toFixed(1)} µs`);
console.log(`idle processor           ${(idleShare * 100).toFixed(2)} % of one core`);
