// SPDX-License-Identifier: GPL-3.0-or-later
// The few system calls of the page's WebAssembly modules: standard output
// and error kept as text, the clock, random bytes, the arguments and the
// environment, and the end of a command. Anything else answers "not
// supported", which the C library reports as an ordinary failure.
"use strict";

const Wasi = (() => {
    const kSuccess = 0;
    const kBadDescriptor = 8;
    const kNotSupported = 52;

    // Thrown by proc_exit to leave the module; run() turns it into a status.
    class Exit {
        constructor(status) {
            this.status = status;
        }
    }

    function encodeAll(strings) {
        const encoder = new TextEncoder();
        return strings.map((s) => encoder.encode(s + "\0"));
    }

    // The imports of one instance. `clock` gives the time in milliseconds
    // since 1970 (Date.now by default); what the module writes on 1 and 2
    // goes to `out` and `err`, as bytes.
    function imports({ args = [], env = [], clock = () => Date.now(), out, err }) {
        let memory = null;
        const view = () => new DataView(memory.buffer);
        const bytes = () => new Uint8Array(memory.buffer);
        const encodedArgs = encodeAll(args);
        const encodedEnv = encodeAll(env);

        function sizes(list, countPtr, sizePtr) {
            view().setUint32(countPtr, list.length, true);
            view().setUint32(
                sizePtr,
                list.reduce((n, s) => n + s.length, 0),
                true,
            );
            return kSuccess;
        }
        function copy(list, pointersPtr, bufferPtr) {
            let at = bufferPtr;
            list.forEach((s, i) => {
                view().setUint32(pointersPtr + 4 * i, at, true);
                bytes().set(s, at);
                at += s.length;
            });
            return kSuccess;
        }

        const calls = {
            args_sizes_get: (c, s) => sizes(encodedArgs, c, s),
            args_get: (p, b) => copy(encodedArgs, p, b),
            environ_sizes_get: (c, s) => sizes(encodedEnv, c, s),
            environ_get: (p, b) => copy(encodedEnv, p, b),
            clock_time_get(_id, _precision, timePtr) {
                const ns = BigInt(Math.round(clock() * 1000)) * 1000n;
                view().setBigUint64(timePtr, ns, true);
                return kSuccess;
            },
            random_get(ptr, length) {
                crypto.getRandomValues(bytes().subarray(ptr, ptr + length));
                return kSuccess;
            },
            fd_write(fd, iovs, iovCount, writtenPtr) {
                const sink = fd === 1 ? out : fd === 2 ? err : null;
                if (!sink) {
                    return kBadDescriptor;
                }
                let written = 0;
                for (let i = 0; i < iovCount; ++i) {
                    const base = view().getUint32(iovs + 8 * i, true);
                    const length = view().getUint32(iovs + 8 * i + 4, true);
                    sink(bytes().slice(base, base + length));
                    written += length;
                }
                view().setUint32(writtenPtr, written, true);
                return kSuccess;
            },
            fd_close: () => kSuccess,
            fd_seek: () => kNotSupported,
            fd_fdstat_get: (fd) => (fd <= 2 ? kSuccess : kBadDescriptor),
            fd_prestat_get: () => kBadDescriptor,
            proc_exit(status) {
                throw new Exit(status);
            },
        };
        const wasi = new Proxy(calls, {
            get: (target, name) => target[name] || (() => kNotSupported),
        });
        return {
            imports: { wasi_snapshot_preview1: wasi },
            attach(instance) {
                memory = instance.exports.memory;
            },
        };
    }

    // Runs a command module with `args` (the program's name first) and
    // returns its status and what it wrote, as text.
    async function run(module, args, options = {}) {
        const chunks = { out: [], err: [] };
        const system = imports({
            ...options,
            args,
            out: (b) => chunks.out.push(b),
            err: (b) => chunks.err.push(b),
        });
        const instance = await WebAssembly.instantiate(module, system.imports);
        system.attach(instance);
        let status = 0;
        try {
            instance.exports._start();
        } catch (e) {
            if (!(e instanceof Exit)) {
                throw e;
            }
            status = e.status;
        }
        const decode = (list) => new TextDecoder().decode(concat(list));
        return { status, stdout: decode(chunks.out), stderr: decode(chunks.err) };
    }

    function concat(list) {
        const all = new Uint8Array(list.reduce((n, b) => n + b.length, 0));
        let at = 0;
        for (const b of list) {
            all.set(b, at);
            at += b.length;
        }
        return all;
    }

    // The bytes of a module inlined in the page as base64.
    function decodeBase64(text) {
        if (Uint8Array.fromBase64) {
            return Uint8Array.fromBase64(text);
        }
        const binary = atob(text);
        const out = new Uint8Array(binary.length);
        for (let i = 0; i < binary.length; ++i) {
            out[i] = binary.charCodeAt(i);
        }
        return out;
    }

    return { imports, run, decodeBase64, Exit };
})();
