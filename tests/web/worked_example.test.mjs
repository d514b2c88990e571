// SPDX-License-Identifier: GPL-3.0-or-later
// The help's worked example replayed from the address alone: the nights the
// page shows are jupiter-ephem's, bad weather included.
import assert from "node:assert/strict";
import { test } from "node:test";

import { nativeEphem } from "./native.mjs";
import { boxText, closeBox, run, simulator, useBrowser } from "./simulator.mjs";

const held = useBrowser();

function expectedNights() {
    const csv = nativeEphem(["--from", "2026-03-20 21:00", "--count", "33", "--seed", "0", "--format", "csv"]);
    const [header, ...rows] = csv.trim().split("\n").map((l) => l.split(","));
    const column = (name) => header.indexOf(name);
    return rows.map((r) => ({
        date: r[column("date")],
        callisto: r[column("weather")] === "1" ? null : Number(r[column("dx4")]),
        bad: r[column("weather")] === "1",
    }));
}

// Day steps chosen in the menu at once (the clock stands still under
// "#manual"), or asked for by the address: the same nights.
for (const [query, entering] of [
    ["?date=2026-03-20T21:00&seed=0#manual", ["N1jourpas1Click", "Timer2Timer"]],
    ["?date=2026-03-20T21:00&seed=0&day-steps#manual", []],
]) {
    test(`the help's worked example from the address alone (${query}) gives jupiter-ephem's nights`, async () => {
        const { page } = await simulator(held.browser, query);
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
            const text = await boxText(page);
            if (text !== null) {
                assert.equal(text, "Il fait mauvais temps...      Observation Impossible !");
                await closeBox(page);
            }
            await record(text !== null);
        }
        assert.deepEqual(nights, expectedNights());
        assert.deepEqual(nights.flatMap((n, i) => (n.bad ? [i] : [])), [3, 14, 17, 22, 29]);
        await page.close();
    });
}
