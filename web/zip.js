// SPDX-License-Identifier: GPL-3.0-or-later
// A zip archive of stored (uncompressed) files, as every unzip tool and
// every desktop's file manager opens: a local header and the bytes of each
// file, then the central directory and its end record. Names are ASCII;
// every file is dated 1980-01-01 00:00, the format's first day, so that the
// same files always give the same archive.
"use strict";

const Zip = (() => {
    const crcTable = (() => {
        const table = new Uint32Array(256);
        for (let n = 0; n < 256; ++n) {
            let c = n;
            for (let k = 0; k < 8; ++k) {
                c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
            }
            table[n] = c >>> 0;
        }
        return table;
    })();

    // CRC-32 (ISO-HDLC, as zip and PNG use it) of a Uint8Array.
    function crc32(bytes) {
        let c = 0xffffffff;
        for (const b of bytes) {
            c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
        }
        return (c ^ 0xffffffff) >>> 0;
    }

    const kDosDate = (0 << 9) | (1 << 5) | 1; // 1980-01-01
    const kVersion = 20; // 2.0: stored files and folders

    // `files`: [{ name, content }], content a string (written as UTF-8) or a
    // Uint8Array. Returns the archive, as a Blob.
    function store(files) {
        const encoder = new TextEncoder();
        const entries = files.map(({ name, content }) => {
            const data = typeof content === "string" ? encoder.encode(content) : content;
            return { name: encoder.encode(name), data, crc: crc32(data) };
        });
        const locals = [];
        const centrals = [];
        let offset = 0;
        for (const e of entries) {
            const local = header(30, e);
            local.u32(0x04034b50).u16(kVersion).common(e).bytes(e.name);
            const central = header(46, e);
            central.u32(0x02014b50).u16(kVersion).u16(kVersion).common(e);
            central.u16(0).u16(0).u16(0).u32(0).u32(offset).bytes(e.name);
            locals.push(local.done(), e.data);
            centrals.push(central.done());
            offset += 30 + e.name.length + e.data.length;
        }
        const directorySize = centrals.reduce((n, c) => n + c.length, 0);
        const end = writer(22);
        end.u32(0x06054b50).u16(0).u16(0).u16(entries.length).u16(entries.length);
        end.u32(directorySize).u32(offset).u16(0);
        return new Blob([...locals, ...centrals, end.done()], { type: "application/zip" });
    }

    // A record of `fixed` bytes followed by the entry's name.
    function header(fixed, entry) {
        return writer(fixed + entry.name.length);
    }

    // Little-endian fields written one after the other.
    function writer(size) {
        const bytes = new Uint8Array(size);
        const view = new DataView(bytes.buffer);
        let at = 0;
        const w = {
            u16(v) {
                view.setUint16(at, v, true);
                at += 2;
                return w;
            },
            u32(v) {
                view.setUint32(at, v, true);
                at += 4;
                return w;
            },
            bytes(b) {
                bytes.set(b, at);
                at += b.length;
                return w;
            },
            // From "flags" to "extra field length", the same in both headers.
            common(e) {
                return w.u16(0).u16(0).u16(0).u16(kDosDate).u32(e.crc)
                    .u32(e.data.length).u32(e.data.length).u16(e.name.length).u16(0);
            },
            done() {
                if (at !== size) {
                    throw new Error(`zip record of ${at} bytes, expected ${size}`);
                }
                return bytes;
            },
        };
        return w;
    }

    return { store, crc32 };
})();
