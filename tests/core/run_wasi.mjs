// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a wasm32-wasi command under node's WASI, with the host's files seen
// at their own paths, and ends with its status:
//   node run_wasi.mjs program.wasm [arguments...]
import { readFile } from 'node:fs/promises';
import process from 'node:process';
import { WASI } from 'node:wasi';

const [program, ...args] = process.argv.slice(2);
const wasi = new WASI({
    version: 'preview1',
    args: [program, ...args],
    env: {},
    preopens: { '/': '/' },
    returnOnExit: true,
});
const module = await WebAssembly.compile(await readFile(program));
const instance = await WebAssembly.instantiate(module, wasi.getImportObject());
process.exitCode = wasi.start(instance);
