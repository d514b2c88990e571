// SPDX-License-Identifier: GPL-3.0-or-later
// jupiter-ephem compiled to WebAssembly, as the teacher's page runs it, under
// node's own WASI, against the native program: the same arguments give the
// same standard output, standard error and status, byte for byte.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { dirname, join } from "node:path";
import { test } from "node:test";
import { fileURLToPath } from "node:url";

// Each run of the module is a process of its own, whose streams are pipes
// as the native program's are.
function runWasm(args) {
    return run(process.execPath, [
        "--no-warnings",
        join(dirname(fileURLToPath(import.meta.url)), "wasi_command.mjs"),
        process.env.JUPITER_EPHEM_WASM,
        ...args,
    ]);
}

function run(program, args) {
    const done = spawnSync(program, args, { env: { TZ: "UTC" }, maxBuffer: 1 << 28 });
    return { status: done.status, stdout: done.stdout, stderr: done.stderr };
}

// The simulator's clock has no time zone; the native one is read in UTC too,
// though every run below gives its first instant.
function runNative(args) {
    return run(process.env.JUPITER_EPHEM, args);
}

function assertSame(args) {
    const [wasm, native] = [runWasm(args), runNative(args)];
    const command = `jupiter-ephem ${args.join(" ")}`;
    assert.equal(wasm.status, native.status, `${command}: status`);
    assert.ok(wasm.stderr.equals(native.stderr), `${command}: standard error differs`);
    assert.ok(wasm.stdout.equals(native.stdout), `${command}: standard output differs`);
    return native;
}

const formats = ["table", "csv", "json", "svg", "solution", "solution-csv", "solution-json", "fiche"];
const session = ["--from", "2026-03-20 21:00", "--count", "40"];

test("every format, with and without the decimal comma and the seed", () => {
    for (const format of formats) {
        for (const comma of [[], ["--decimal-comma"]]) {
            for (const seed of [[], ["--seed", "4294967295"]]) {
                const native = assertSame([...session, "--format", format, ...comma, ...seed]);
                assert.equal(native.status, 0, `${format} ${comma} ${seed} is refused`);
                assert.ok(native.stdout.length > 200);
            }
        }
    }
    const address = "https://ecole.example/jupiter.html?date=2026-03-20T21%3A00&seed=3&day-steps=";
    assertSame([...session, "--format", "fiche", "--seed", "3", "--address", address]);
});

// Runs of many chunks of rows, which the native program formats on workers.
test("long runs of rows", () => {
    const from = ["--from", "1987-03-14 03:25:00", "--count", "10000", "--step", "25980s"];
    for (const format of ["table", "csv", "json"]) {
        assertSame([...from, "--format", format]);
    }
    assertSame([...from, "--format", "csv", "--decimal-comma"]);
    assertSame(["--from", "2026-01-01", "--count", "5000", "--seed", "9", "--format", "csv"]);
});

test("the help, the version and the refusals", () => {
    const refusals = [
        ["--from", "2026-02-30 21:00"],
        ["--format", "pdf"],
        ["--from", "9999-12-31", "--count", "2"],
        ["--seed", "4294967296"],
        ["--from", "2026-03-20", "--step", "12h", "--seed", "1"],
    ];
    for (const args of refusals) {
        assert.equal((assertSame(args)).status, 2, args.join(" "));
    }
    for (const args of [["--help"], ["--version"]]) {
        assert.equal((assertSame(args)).status, 0, args.join(" "));
    }
});
