// SPDX-License-Identifier: GPL-3.0-or-later
// The pupils' notebook in the page: the same notebook as the window's
// (core/notebook.h, in the page's module), on the page's own machine. The
// page forwards the pupil's typing and draws the rows and the plot the
// notebook gives; it keeps the notebook's CSV in the browser's storage,
// downloads it and reads a file back. Every rule is the notebook's.
"use strict";

const JupiterNotebook = (() => {
    const $ = (id) => document.getElementById(id);
    let ex = null;
    let texts = null;
    let storageName = "";
    // Written to the browser's storage from the first opening on, or when
    // an earlier session kept it there.
    let kept = false;
    const sinusoids = [0, 1, 2, 3].map(() => [0, 0, 0, 0]);

    // A text the module returns, UTF-8 up to its NUL, byte-order mark kept.
    function text(at) {
        const bytes = new Uint8Array(ex.memory.buffer);
        let end = at;
        while (bytes[end] !== 0) {
            ++end;
        }
        return new TextDecoder("utf-8", { ignoreBOM: true }).decode(bytes.subarray(at, end));
    }
    // Bytes handed to the module, which frees them: [address, length].
    function pass(bytes) {
        const at = ex.page_alloc(bytes.length);
        new Uint8Array(ex.memory.buffer).set(bytes, at);
        return [at, bytes.length];
    }
    const encoded = (value) => new TextEncoder().encode(value);
    const storageKey = () => `jupiter-releve/${storageName}`;
    const shown = () => $("notebook-satellite").selectedIndex;
    const rows = () => JSON.parse(text(ex.notebook_rows(shown())));

    function status(message) {
        $("notebook-status").textContent = message;
    }

    function save() {
        if (kept) {
            localStorage.setItem(storageKey(), text(ex.notebook_csv()));
        }
    }

    function changed() {
        save();
        drawPlot();
    }

    // ---- The table ------------------------------------------------------

    function select(options, chosen, label, onChange) {
        const e = document.createElement("select");
        options.forEach((o) => e.append(new Option(o === "" ? "—" : o)));
        e.selectedIndex = chosen;
        e.setAttribute("aria-label", label);
        e.addEventListener("change", () => onChange(e.selectedIndex));
        return e;
    }

    function cell(row, content) {
        const td = document.createElement("td");
        td.append(content);
        row.append(td);
        return td;
    }

    function showX(night) {
        $("notebook-table").tBodies[0].rows[night].cells[8].textContent = rows()[night].x;
    }

    function rowOf(night, r, satellite) {
        const c = texts.columns;
        const where = ` ${texts.satellites[satellite]}, ${texts.night} ${r.number}`;
        const tr = document.createElement("tr");
        tr.classList.toggle("lost", !r.observed);
        const th = document.createElement("th");
        th.scope = "row";
        th.textContent = r.number;
        tr.append(th);
        cell(tr, r.date);
        cell(tr, r.clock);
        cell(tr, r.sky);
        const side = select(texts.sides, r.side, c[4] + where, (i) => {
            ex.notebook_set_side(night, satellite, i);
            showX(night);
            changed();
        });
        const distance = Object.assign(document.createElement("input"), { type: "text", value: r.distance });
        distance.inputMode = "decimal";
        distance.setAttribute("aria-label", c[5] + where);
        distance.addEventListener("input", () => {
            const read = ex.notebook_set_distance(night, satellite, ...pass(encoded(distance.value))) === 1;
            distance.setAttribute("aria-invalid", String(!read));
            if (read) {
                showX(night);
                changed();
            }
        });
        const unit = select(texts.units, r.unit, c[6] + where, (i) => {
            ex.notebook_set_unit(night, satellite, i);
            showX(night);
            changed();
        });
        const chrono = Object.assign(document.createElement("button"), { type: "button", textContent: texts.chrono });
        chrono.title = texts.chronoTip;
        chrono.setAttribute("aria-label", texts.chronoTip + where);
        chrono.addEventListener("click", () => {
            if (ex.notebook_take_chrono(night, satellite) === 1) {
                const now = rows()[night];
                distance.value = now.distance;
                distance.setAttribute("aria-invalid", "false");
                unit.selectedIndex = now.unit;
                showX(night);
                changed();
            }
        });
        for (const control of [side, distance, unit, chrono]) {
            control.disabled = !r.observed;
            cell(tr, control);
        }
        const x = cell(tr, r.x);
        x.setAttribute("aria-live", "polite");
        return tr;
    }

    function renderRows() {
        const satellite = shown();
        $("notebook-table").tBodies[0].replaceChildren(...rows().map((r, n) => rowOf(n, r, satellite)));
    }

    // ---- The plot ---------------------------------------------------------

    function drawPlot() {
        const canvas = $("notebook-plot");
        const [a, t, t0, c] = sinusoids[shown()];
        const plot = JSON.parse(text(ex.notebook_plot(shown(), a, t, t0, c, canvas.width, canvas.height)));
        const g = canvas.getContext("2d");
        g.fillStyle = "#fff";
        g.fillRect(0, 0, canvas.width, canvas.height);
        const [left, top, right, bottom] = plot.frame;
        g.font = "11px sans-serif";
        g.strokeStyle = "#ccc";
        g.setLineDash([4, 3]);
        g.beginPath();
        g.moveTo(left, plot.zeroY);
        g.lineTo(right, plot.zeroY);
        g.stroke();
        g.setLineDash([]);
        g.strokeStyle = g.fillStyle = "#000";
        g.strokeRect(left, top, right - left, bottom - top);
        g.textAlign = "center";
        g.textBaseline = "top";
        for (const [at, label] of plot.tTicks) {
            g.fillRect(at, bottom, 1, 4);
            g.fillText(label, at, bottom + 5);
        }
        g.textAlign = "right";
        g.textBaseline = "middle";
        for (const [at, label] of plot.xTicks) {
            g.fillRect(left - 4, at, 4, 1);
            g.fillText(label, left - 6, at);
        }
        g.textBaseline = "top";
        g.fillText(texts.axisT, right - 2, top + 2);
        g.textAlign = "left";
        g.fillText(texts.axisX, left + 4, top + 2);
        if (plot.sinusoid.length) {
            g.save();
            g.beginPath();
            g.rect(left, top, right - left, bottom - top);
            g.clip();
            g.strokeStyle = "#c81e1e";
            g.lineWidth = 1.5;
            g.beginPath();
            plot.sinusoid.forEach(([x, y], i) => (i ? g.lineTo(x, y) : g.moveTo(x, y)));
            g.stroke();
            g.restore();
        }
        g.fillStyle = "#143ca0";
        for (const [x, y] of plot.points) {
            g.beginPath();
            g.arc(x, y, 3, 0, 2 * Math.PI);
            g.fill();
        }
        canvas.dataset.points = String(plot.points.length);
        canvas.dataset.sinusoid = String(plot.sinusoid.length);
        canvas.setAttribute("aria-label", `${texts.axisX} / ${texts.axisT} : ${plot.points.length} points`);
    }

    function sinusoidFields() {
        const box = $("notebook-sinusoid");
        box.querySelector("legend").textContent = texts.sinusoid;
        texts.fields.forEach((name, i) => {
            const label = document.createElement("label");
            const input = Object.assign(document.createElement("input"), { type: "text", value: "0" });
            input.inputMode = "decimal";
            input.id = `notebook-sinusoid-${i}`;
            input.addEventListener("input", () => {
                const value = Number(input.value.trim().replace(",", "."));
                input.setAttribute("aria-invalid", String(!Number.isFinite(value)));
                if (Number.isFinite(value)) {
                    sinusoids[shown()][i] = value;
                    drawPlot();
                }
            });
            label.append(`${name} `, input);
            box.append(label);
        });
    }

    function showSinusoid() {
        sinusoids[shown()].forEach((v, i) => {
            $(`notebook-sinusoid-${i}`).value = String(v).replace(".", ",");
        });
    }

    // ---- Files --------------------------------------------------------------

    function exportCsv() {
        const csv = text(ex.notebook_csv());
        const link = document.createElement("a");
        link.href = URL.createObjectURL(new Blob([csv], { type: "text/csv;charset=utf-8" }));
        link.download = storageName;
        document.body.append(link);
        link.click();
        link.remove();
        setTimeout(() => URL.revokeObjectURL(link.href), 60000);
        status(storageName);
    }

    async function importCsv(file) {
        const bytes = new Uint8Array(await file.arrayBuffer());
        if (ex.notebook_load(...pass(bytes), 0) !== 1) {
            status(text(ex.notebook_text()));
            return;
        }
        if (ex.notebook_nights() > 0 && !confirm(texts.replace)) {
            return;
        }
        ex.notebook_load(...pass(bytes), 1);
        status(file.name);
        renderRows();
        changed();
    }

    function follow() {
        if (ex.notebook_follow() === 1) {
            renderRows();
            changed();
        }
    }

    function open() {
        if (!kept) {
            kept = true;
            save();
        }
        const dialog = $("notebook");
        if (!dialog.open) {
            dialog.show();
        }
        drawPlot();
        $("notebook-satellite").focus();
    }

    // ---- Start ----------------------------------------------------------------

    function captions() {
        $("Releve1").textContent = texts.title;
        $("notebook-caption").textContent = texts.title;
        $("notebook-satellite-label").textContent = texts.satellite;
        texts.satellites.forEach((name) => $("notebook-satellite").append(new Option(name)));
        $("notebook-record").textContent = texts.recordNow;
        $("notebook-export").textContent = texts.exportCsv;
        $("notebook-import").textContent = texts.importCsv;
        $("notebook-convention").textContent = texts.convention;
        const head = $("notebook-table").tHead.rows[0];
        texts.columns.forEach((name) => {
            const th = document.createElement("th");
            th.scope = "col";
            th.textContent = name === "" ? texts.chrono : name;
            head.append(th);
        });
        sinusoidFields();
    }

    function connect() {
        $("Releve1").addEventListener("click", open);
        $("notebook-satellite").addEventListener("change", () => {
            showSinusoid();
            renderRows();
            drawPlot();
        });
        $("notebook-record").addEventListener("click", () => {
            const before = ex.notebook_nights();
            const row = ex.notebook_record_now();
            if (row >= 0 && ex.notebook_nights() !== before) {
                renderRows();
                changed();
            }
        });
        $("notebook-export").addEventListener("click", exportCsv);
        $("notebook-import").addEventListener("click", () => $("notebook-file").click());
        $("notebook-file").addEventListener("change", (e) => {
            const [file] = e.target.files;
            e.target.value = "";
            if (file) {
                importCsv(file);
            }
        });
        $("notebook").addEventListener("keydown", (e) => {
            if (e.key === "Escape") {
                $("notebook").close();
                $("Releve1").focus();
            }
        });
        // Each day step writes the title: the machine has moved on.
        new MutationObserver(follow).observe($("title"), { childList: true, characterData: true, subtree: true });
    }

    function start() {
        ex = JupiterPage.exports();
        texts = JSON.parse(text(ex.notebook_texts()));
        storageName = text(ex.notebook_start());
        captions();
        connect();
        const stored = localStorage.getItem(storageKey());
        if (stored !== null && ex.notebook_load(...pass(encoded(stored)), 1) === 1) {
            kept = true;
        }
        follow();
        renderRows();
        document.body.dataset.notebook = "ready";
    }

    // The page's machine starts first; its group is this notebook's.
    const ready = () => {
        if (document.body.dataset.ready === "true") {
            start();
            return true;
        }
        return document.body.dataset.ready === "refused";
    };
    if (!ready()) {
        const watch = new MutationObserver(() => ready() && watch.disconnect());
        watch.observe(document.body, { attributes: true, attributeFilter: ["data-ready"] });
    }

    return { open, csv: () => text(ex.notebook_csv()), kept: () => kept };
})();
window.JupiterNotebook = JupiterNotebook;
