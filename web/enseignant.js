// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's page: the form read and checked in French, then for each
// group its address and the kit jupiter-ephem makes for it, and the whole
// class as one zip. `ephemModule` (the compiled jupiter-ephem), `Wasi` and
// `Zip` come from the page's other scripts.
"use strict";

// What the simulator and the kit accept. The simulator takes the Gregorian
// calendar's instants up to 9999-12-31; a sheet and a solution hold a page
// of nights; a seed is 32 bits.
const kFirstDate = "1582-10-15";
const kLastDate = "9999-12-31";
const kMaxNights = 40;
const kMaxGroups = 40;
const kMaxSeed = 4294967295;
const kDayMs = 86400000;

// jupiter-ephem with its command-line arguments (after the program's
// name): its status and what it wrote.
async function jupiterEphem(args) {
    return Wasi.run(await ephemModule, ["jupiter-ephem", ...args]);
}
window.jupiterEphem = jupiterEphem;

// A refusal of the form, shown as it is.
class Refusal extends Error {}

const quoted = (text) => `«\u00a0${text}\u00a0»`;

function integerField(id, label, min, max, hint) {
    const text = document.getElementById(id).value.trim();
    const value = /^[0-9]{1,10}$/.test(text) ? Number(text) : NaN;
    if (!(value >= min && value <= max)) {
        throw new Refusal(`${label} ${quoted(text)}\u00a0: attendu un entier de ${min} à ${max}${hint}.`);
    }
    return value;
}

// The form's values, or a Refusal naming what was typed. The date and the
// time are plain ISO text, whatever the browser's language.
function readForm() {
    const date = document.getElementById("start-date").value.trim();
    const time = document.getElementById("start-time").value.trim();
    if (!/^[0-9]{4}-[0-9]{2}-[0-9]{2}$/.test(date)) {
        throw new Refusal(`Date de départ ${quoted(date)}\u00a0: attendu AAAA-MM-JJ, par exemple 2026-03-20.`);
    }
    if (date < kFirstDate || date > kLastDate) {
        throw new Refusal(
            `Date de départ ${quoted(date)}\u00a0: le simulateur accepte les dates du ${kFirstDate} ` +
                `au ${kLastDate} (calendrier grégorien).`,
        );
    }
    if (!/^[0-9]{2}:[0-9]{2}$/.test(time)) {
        throw new Refusal(`Heure de départ ${quoted(time)}\u00a0: attendu HH:MM en temps universel, par exemple 21:00.`);
    }
    const nights = integerField("nights", "Nombre de nuits", 1, kMaxNights,
        " (la fiche et le corrigé tiennent sur une page)");
    const groups = integerField("groups", "Nombre de groupes", 1, kMaxGroups, "");
    const firstSeed = integerField("first-seed", "Graine du premier groupe", 0, kMaxSeed, "");
    const lastSeed = firstSeed + groups - 1;
    if (lastSeed > kMaxSeed) {
        throw new Refusal(
            `Graine du premier groupe ${quoted(String(firstSeed))}\u00a0: avec ${groups} groupes, ` +
                `la dernière graine serait ${lastSeed}, au-delà de ${kMaxSeed}\u202f; ` +
                `choisissez au plus ${kMaxSeed - groups + 1}.`,
        );
    }
    const [y, m, d] = date.split("-").map(Number);
    const nightsLeft = (Date.UTC(9999, 11, 31) - Date.UTC(y, m - 1, d)) / kDayMs;
    if (nights - 1 > nightsLeft) {
        throw new Refusal(
            `Nombre de nuits ${quoted(String(nights))}\u00a0: depuis le ${date}, la dernière nuit ` +
                `tomberait après le ${kLastDate}, dernier jour du simulateur.`,
        );
    }
    return {
        start: `${date} ${time}`,
        nights,
        groups,
        firstSeed,
        zoom: document.getElementById("zoom").value,
        comma: document.getElementById("decimal-comma").checked,
    };
}

// The program's refusal of an instant the form let through (a 30 February,
// a 25th hour), said of the form's fields.
function refusalOf(result) {
    const line = result.stderr.trim().replace(/^jupiter-ephem\u00a0: /, "");
    return new Refusal(line.replace(/^--from\u00a0: /, "Instant de départ\u00a0: "));
}

function element(tag, attributes = {}, text = "") {
    const e = document.createElement(tag);
    for (const [k, v] of Object.entries(attributes)) {
        e.setAttribute(k, v);
    }
    e.textContent = text;
    return e;
}

// One group's files, as jupiter-ephem makes them, in the order they are
// offered; the first is the address.
async function groupKit(form, seed, index) {
    const query = new URLSearchParams({
        date: form.start.replace(" ", "T"),
        seed,
        "day-steps": "",
        zoom: form.zoom,
    });
    const link = `jupiter.html?${query}`;
    const address = new URL(link, location.href).href;
    const run = ["--from", form.start, "--count", String(form.nights), "--step", "1d", "--seed", String(seed)];
    const comma = form.comma ? ["--decimal-comma"] : [];
    const wanted = [
        ["tableau.txt", "Corrigé (tableau)", "text/plain", [...run, ...comma]],
        ["tableau.csv", "Corrigé au format CSV", "text/csv", [...run, "--format", "csv", ...comma]],
        ["graphique.svg", "Graphique des satellites", "image/svg+xml", [...run, "--format", "svg"]],
        ["fiche.svg", "Fiche des élèves", "image/svg+xml", [...run, "--format", "fiche", "--address", address]],
        ["corrige.svg", "Corrigé du professeur", "image/svg+xml", [...run, "--format", "solution"]],
    ];
    const files = [{ name: "adresse.txt", title: "Adresse", type: "text/plain", content: `${address}\n` }];
    for (const [name, title, type, args] of wanted) {
        const result = await jupiterEphem(args);
        if (result.status !== 0) {
            throw refusalOf(result);
        }
        files.push({ name, title, type, content: result.stdout });
    }
    return { index, seed, link, address, files };
}

// The object URLs of what is shown, revoked when it is replaced.
let shownUrls = [];
function objectUrl(content, type) {
    const url = URL.createObjectURL(content instanceof Blob ? content : new Blob([content], { type }));
    shownUrls.push(url);
    return url;
}

function copyButton(address, status) {
    const button = element("button", { type: "button", class: "copy" }, "Copier l’adresse");
    button.addEventListener("click", async () => {
        try {
            await navigator.clipboard.writeText(address);
            status.textContent = "Adresse copiée.";
        } catch {
            status.textContent = "Copie refusée par le navigateur\u202f: sélectionnez l’adresse et copiez-la.";
        }
    });
    return button;
}

function groupSection(kit) {
    const fileName = (f) => `groupe-${kit.index}-${f.name}`;
    const byName = Object.fromEntries(kit.files.map((f) => [f.name, f]));
    const section = element("section", { class: "group", "data-seed": String(kit.seed) });
    section.append(element("h2", {}, `Groupe ${kit.index} – graine ${kit.seed}`));

    const address = element("p", { class: "address" }, "Adresse du simulateur du groupe\u00a0: ");
    address.append(element("code", { class: "address-text" }, kit.address));
    address.append(copyButton(kit.address, document.getElementById("status")));
    const links = element("p", { class: "links" });
    links.append(element("a", { href: kit.link, target: "_blank", class: "simulator" },
        "Ouvrir le simulateur du groupe"));
    for (const f of kit.files.slice(1)) {
        links.append(element("a", { href: objectUrl(f.content, f.type), download: fileName(f) }, f.title));
    }
    const table = element("pre", { class: "key", tabindex: "0", "aria-label": `Corrigé du groupe ${kit.index}` },
        byName["tableau.txt"].content);
    section.append(address, links, table);
    for (const name of ["graphique.svg", "fiche.svg", "corrige.svg"]) {
        const f = byName[name];
        const figure = element("figure", { class: name.replace(".svg", "") });
        figure.append(
            element("img", { src: objectUrl(f.content, f.type), alt: `${f.title}, groupe ${kit.index}` }),
            element("figcaption", {}, `${f.title}, groupe ${kit.index}`),
        );
        section.append(figure);
    }
    return section;
}

// Every group's files in a folder of its own, in one archive.
function classZip(form, kits) {
    const files = kits.flatMap((kit) =>
        kit.files.map((f) => ({ name: `groupe-${kit.index}/${f.name}`, content: f.content })),
    );
    const name = `seance-${form.start.slice(0, 10)}.zip`;
    const link = element("a", {
        href: objectUrl(Zip.store(files)),
        download: name,
        class: "class-zip",
    }, `Télécharger toute la classe (${name})`);
    return link;
}

// The latest request wins: an earlier preparation still running stops at
// its next step and shows nothing.
let latest = 0;
async function prepare() {
    const mine = ++latest;
    const status = document.getElementById("status");
    const button = document.querySelector("#session button");
    document.body.dataset.busy = "true";
    button.setAttribute("aria-busy", "true");
    status.textContent = "Préparation…";
    let outcome;
    try {
        const form = readForm();
        const kits = [];
        for (let g = 0; g < form.groups; ++g) {
            status.textContent = `Préparation… (groupe ${g + 1} sur ${form.groups})`;
            kits.push(await groupKit(form, form.firstSeed + g, g + 1));
            if (mine !== latest) {
                return abandoned();
            }
        }
        outcome = { form, kits };
    } catch (e) {
        if (mine !== latest) {
            return abandoned();
        }
        outcome = { refusal: e instanceof Refusal ? e.message : `Préparation impossible\u00a0: ${e.message}` };
    }
    const previous = shownUrls;
    shownUrls = [];
    if (outcome.kits) {
        const sections = outcome.kits.map(groupSection);
        const classLink = classZip(outcome.form, outcome.kits);
        status.textContent = `${outcome.kits.length} groupe${outcome.kits.length > 1 ? "s" : ""} prêt${outcome.kits.length > 1 ? "s" : ""}.`;
        replace(previous, sections, classLink, "");
    } else {
        status.textContent = "";
        replace(previous, [], null, outcome.refusal);
    }
    delete document.body.dataset.busy;
    button.removeAttribute("aria-busy");
    document.body.dataset.prepared = String(mine);
    document.body.dataset.ready = "true";
}

// Counted, so that one can see that an earlier request ended unseen.
function abandoned() {
    document.body.dataset.abandoned = String(Number(document.body.dataset.abandoned || 0) + 1);
}

function replace(previousUrls, sections, classLink, message) {
    document.getElementById("sessions").replaceChildren(...sections);
    document.getElementById("class").replaceChildren(...(classLink ? [classLink] : []));
    document.getElementById("refusal").textContent = message;
    for (const url of previousUrls) {
        URL.revokeObjectURL(url);
    }
}

document.getElementById("session").addEventListener("submit", (event) => {
    event.preventDefault();
    prepare();
});
prepare();
