// SPDX-License-Identifier: GPL-3.0-or-later
// Makes one self-contained page from a template: every {{NAME}} becomes the
// content of a file, as text or as base64, so that the page needs nothing
// beside itself (a page opened from file:// cannot fetch its neighbours).
//
//   node assemble.mjs TEMPLATE OUTPUT NAME=KIND:FILE ...
// KIND: text (as it is), base64, attribute (escaped for a quoted attribute).
import fs from "node:fs";

const [template, output, ...pieces] = process.argv.slice(2);
let page = fs.readFileSync(template, "utf8");
for (const piece of pieces) {
    const match = /^([A-Z_]+)=(text|base64|attribute):(.*)$/.exec(piece);
    if (!match) {
        throw new Error(`bad piece ${piece}`);
    }
    const [, name, kind, file] = match;
    const content =
        kind === "base64"
            ? fs.readFileSync(file).toString("base64")
            : kind === "attribute"
              ? fs.readFileSync(file, "utf8").replaceAll("&", "&amp;").replaceAll('"', "&quot;")
              : fs.readFileSync(file, "utf8");
    const marker = `{{${name}}}`;
    if (!page.includes(marker)) {
        throw new Error(`${template} has no ${marker}`);
    }
    page = page.split(marker).join(content);
}
const left = /\{\{[A-Z_]+\}\}/.exec(page);
if (left) {
    throw new Error(`${template}: ${left[0]} was not given`);
}
fs.writeFileSync(output, page);
