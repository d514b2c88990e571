// SPDX-License-Identifier: GPL-3.0-or-later
// The native programs of the build, which the pages must agree with.
import { execFileSync, spawnSync } from "node:child_process";

// jupiter-ephem's standard output for `args`.
export function nativeEphem(args) {
    return execFileSync(process.env.JUPITER_EPHEM, args, { encoding: "utf8", maxBuffer: 1 << 28 });
}

// The window's one-line refusal of a command line, without its program
// prefix and line end.
export function nativeRefusal(args) {
    const run = spawnSync(process.env.JUPITER_PROGRAM, args, {
        encoding: "utf8",
        env: { ...process.env, QT_QPA_PLATFORM: "offscreen" },
    });
    if (run.status !== 2) {
        throw new Error(`jupiter ${args.join(" ")} exited with ${run.status}`);
    }
    return run.stderr.trim();
}

// The Qt window's client area after `events` at the fixed `instant`, as a
// PNG file's bytes.
export function qtWindowField(file, instant, events) {
    execFileSync(process.env.JUPITER_QT_FIELD, [file, instant, ...events]);
}
