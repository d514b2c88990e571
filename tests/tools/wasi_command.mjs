// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a WebAssembly command under node's WASI with the process's own
// standard streams: node wasi_command.mjs MODULE.wasm ARGUMENTS...
// Its exit status is the command's.
import { readFileSync } from "node:fs";
import { basename } from "node:path";
import { WASI } from "node:wasi";

const [file, ...args] = process.argv.slice(2);
const wasi = new WASI({
    version: "preview1",
    args: [basename(file, ".wasm"), ...args],
    env: {},
    returnOnExit: true,
});
const instance = new WebAssembly.Instance(new WebAssembly.Module(readFileSync(file)), wasi.getImportObject());
process.exitCode = wasi.start(instance);
