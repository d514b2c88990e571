// SPDX-License-Identifier: GPL-3.0-or-later
// The page's side of the simulator: it forwards the address, the clock, the
// clicks and the timers' ticks to the machine (WebAssembly), and shows what
// the machine's View says. Every rule is the machine's.
"use strict";

// The machine's inputs (kInputs), the timers (kTimerIntervalsMs,
// kTimerInputs), the boxes' texts (kBoxTexts), the effects (kEffect), the
// chronometer's kinds (kChronoKind), the controls' captions (kCaptions),
// the layout (kClient, kLayout, kStripMarks), the satellites
// (kSatelliteCount) and the View's record (kViewSlot) are the core's,
// generated with the texts (kTexts) by web/page_constants.cpp.

const $ = (id) => document.getElementById(id);

function formattingLocale(asked) {
    try {
        return Intl.DateTimeFormat.supportedLocalesOf([asked])[0] ?? "fr-FR";
    } catch {
        return "fr-FR";
    }
}

// What the page needs of the browser and the browser lacks, by name.
function missingFeatures() {
    const needs = {
        WebAssembly: typeof WebAssembly === "object",
        "HTMLDialogElement.showModal": typeof HTMLDialogElement === "function" &&
            typeof HTMLDialogElement.prototype.showModal === "function",
        createImageBitmap: typeof createImageBitmap === "function",
        TextDecoder: typeof TextDecoder === "function",
    };
    return Object.keys(needs).filter((name) => !needs[name]);
}

// In the window's place, why the simulator cannot start in this browser.
function showUnsupported(missing) {
    $("window").hidden = true;
    $("unsupported-missing").textContent = missing.join(", ");
    $("unsupported").hidden = false;
    document.body.dataset.ready = "unsupported";
}

const JupiterPage = (() => {
    let exports = null;
    let view = null;
    let startedAt = 0;
    let stopped = false;
    const timers = [null, null, null, null, null];
    let chronoWrites = -1;
    // Tests drive the clock and the timers themselves: `manual` stops the
    // page's own timers, `elapsedMs` is then the clock's reading.
    const control = { manual: false, elapsedMs: 0 };

    const memory = () => new Uint8Array(exports.memory.buffer);
    const decoder = new TextDecoder();
    const decode = (at, length) => decoder.decode(new Uint8Array(exports.memory.buffer, at, length));
    const text = () => {
        const at = exports.page_text();
        const bytes = memory();
        let end = at;
        while (bytes[end] !== 0) {
            ++end;
        }
        return decode(at, end - at);
    };
    const elapsed = () => (control.manual ? control.elapsedMs : performance.now() - startedAt);

    function input(name) {
        if (stopped) {
            return;
        }
        if (!exports.page_input(kInputs.indexOf(name), elapsed())) {
            throw new Error(`the machine has no input ${name}`);
        }
        render();
    }

    // ---- Drawing the View -----------------------------------------------

    // The View's record in the module's memory, as 32-bit integers; taken
    // again when the memory has grown.
    let record = null;
    function readRecord() {
        const at = exports.page_view();
        if (!record || record.buffer !== exports.memory.buffer || record.byteOffset !== at) {
            record = new Int32Array(exports.memory.buffer, at, kViewSlot.count);
        }
        view = null;
    }
    const slot = (name, i = 0) => record[kViewSlot[name] + i];
    const flag = (name, i = 0) => record[kViewSlot[name] + i] !== 0;

    // The field is drawn again only when what it shows has changed: its
    // colour, the squares and Jupiter, the record's first slots.
    const fieldSlots = kViewSlot.stripMarks;
    let drawnField = null;
    function drawField() {
        const shown = record.subarray(0, fieldSlots);
        if (drawnField && drawnField.every((value, i) => value === shown[i])) {
            return;
        }
        drawnField = shown.slice();
        const at = exports.page_draw_field();
        const pixels = new Uint8ClampedArray(exports.memory.buffer, at, kClient.width * kClient.height * 4);
        $("field").getContext("2d").putImageData(new ImageData(pixels, kClient.width, kClient.height), 0, 0);
    }

    function setAttribute(id, name, value) {
        const e = $(id);
        if (e.getAttribute(name) !== value) {
            e.setAttribute(name, value);
        }
    }

    function setText(id, value) {
        const e = $(id);
        if (e.textContent !== value) {
            e.textContent = value;
        }
    }

    // The user's own short date and long time, as the window writes them;
    // French ones where the browser names no locale it formats ("C" or
    // "POSIX" from the system's settings, a malformed tag).
    const locale = formattingLocale(navigator.language);
    const shortDate = new Intl.DateTimeFormat(locale, { timeZone: "UTC", dateStyle: "short" });
    const longTime = new Intl.DateTimeFormat(locale, { timeZone: "UTC", timeStyle: "medium" });
    // The title is written again only when its slots or, in day steps, the
    // date's text have changed.
    const titleSlots = [kViewSlot.titleToday, kViewSlot.titleClock + 6];
    let writtenTitle = null;
    let writtenDate = "";
    let announcedDate = "";
    function showTitle() {
        const slots = record.subarray(...titleSlots);
        const today = flag("titleToday");
        const dateText = today ? "" : decode(slot("titleDateTextAt"), slot("titleDateTextLength"));
        if (writtenTitle && dateText === writtenDate && writtenTitle.every((value, i) => value === slots[i])) {
            return;
        }
        writtenTitle = slots.slice();
        writtenDate = dateText;
        const at = new Date(0);
        at.setUTCFullYear(slot("titleClock"), slot("titleClock", 1) - 1, slot("titleClock", 2));
        at.setUTCHours(slot("titleClock", 3), slot("titleClock", 4), slot("titleClock", 5), 0);
        const date = today ? shortDate.format(at) : dateText;
        setText("title", kTexts.titlePrefix + date + kTexts.titleTimeGap + longTime.format(at));
        // The title itself changes each second: only a new date is read out.
        if (date !== announcedDate) {
            announcedDate = date;
            setText("date-announce", $("title").textContent.trim());
        }
    }

    function render() {
        readRecord();
        drawField();
        kStripMarks.forEach((id, i) => {
            const mark = $(id).style;
            const left = `${slot("stripMarks", i)}px`;
            if (mark.left !== left) {
                mark.left = left;
            }
        });
        setText("Button5", flag("trackingOn") ? kTexts.trackingOn : kTexts.trackingOff);
        setText("Button6", flag("chronoStop") ? kTexts.chronoStop : kTexts.chronoStart);
        if (slot("chronoWrites") !== chronoWrites) {
            chronoWrites = slot("chronoWrites");
            const kind = slot("chronoKind");
            $("Edit1").value =
                kind === kChronoKind.running ? kTexts.chronoRunning
                : kind === kChronoKind.elapsed
                  ? decode(slot("chronoSecondsAt"), slot("chronoSecondsLength")) + kTexts.secondsSuffix
                  : "";
            $("Edit1").setSelectionRange?.(0, 0);
        }
        const nextDayShown = flag("nextDayShown");
        if ($("Button9").hidden === nextDayShown) {
            $("Button9").hidden = !nextDayShown;
        }
        setAttribute("Tempsrel1", "aria-checked", String(flag("realTimeChecked")));
        setAttribute("N1jourpas1", "aria-checked", String(flag("dayStepsChecked")));
        if (flag("titleWritten")) {
            showTitle();
        }
        describe();
        timers.forEach((_, i) => setTimer(i, flag("timers", i)));
        showBox();
        // Read before carrying any out: an effect may run the machine again.
        const effects = new Int32Array(exports.memory.buffer, slot("effectsAt"), slot("effectCount")).slice();
        effects.forEach(carryOut);
    }

    // The View as an object, for tests and figures; made from the record
    // only when asked.
    function viewObject() {
        const place = (at) => ({ left: record[at], top: record[at + 1], visible: record[at + 2] !== 0 });
        const range = (name, count) => Array.from(record.subarray(kViewSlot[name], kViewSlot[name] + count));
        return {
            field: slot("field"),
            squares: Array.from({ length: kSatelliteCount }, (_, s) => {
                const at = kViewSlot.squares + s * kViewSlot.squareSlots;
                return { place: place(at), fill: record[at + 3] };
            }),
            jupiter: place(kViewSlot.jupiter),
            stripMarks: range("stripMarks", kSatelliteCount),
            trackingOn: flag("trackingOn"),
            chronoStop: flag("chronoStop"),
            chronoKind: slot("chronoKind"),
            chronoSeconds: decode(slot("chronoSecondsAt"), slot("chronoSecondsLength")),
            chronoWrites: slot("chronoWrites"),
            nextDayShown: flag("nextDayShown"),
            realTimeChecked: flag("realTimeChecked"),
            dayStepsChecked: flag("dayStepsChecked"),
            timers: range("timers", kTimerIntervalsMs.length).map((t) => t !== 0),
            title: {
                written: flag("titleWritten"),
                today: flag("titleToday"),
                dateText: decode(slot("titleDateTextAt"), slot("titleDateTextLength")),
                clock: range("titleClock", 6),
            },
            box: slot("box"),
            boxInformation: flag("boxInformation"),
        };
    }

    // The window in words, from the machine: what each control does, with
    // its state, after the caption it shows (which a pupil may say to a
    // voice control), and the field as a sighted pupil sees it, read out
    // politely when it changes.
    function describe() {
        exports.page_describe();
        const [field, ...names] = text().split("\n");
        for (const line of names) {
            const [id, name] = line.split("\t");
            const caption = $(id).textContent.trim();
            setAttribute(id, "aria-label", caption ? `${caption}, ${name}` : name);
        }
        setText("field-description", field);
    }

    function setTimer(index, running) {
        if (running && !timers[index] && !control.manual) {
            timers[index] = setInterval(() => input(kTimerInputs[index]), kTimerIntervalsMs[index]);
        } else if (!running && timers[index]) {
            clearInterval(timers[index]);
            timers[index] = null;
        }
    }

    // ---- Boxes, help, effects -------------------------------------------

    // The box's dialog is the machine's pending box: opened, written and
    // closed here alone, after each input. Its OK and Escape hand the close
    // to the machine at once, in the same task, so that a key or a click
    // that follows in the same turn finds the machine free; the dialog's own
    // close event would come a task later.
    let shownBox = 0;
    function showBox() {
        const box = $("box");
        const pending = slot("box");
        if (pending !== shownBox && pending !== 0) {
            const information = flag("boxInformation");
            box.classList.toggle("information", information);
            $("box-caption").textContent = information ? kTexts.informationCaption : kTexts.applicationTitle;
            $("box-text").textContent = kBoxTexts[pending].replaceAll("\r", "\n");
        }
        shownBox = pending;
        if (pending === 0 && box.open) {
            box.close();
        } else if (pending !== 0 && !box.open) {
            box.showModal();
            $("box-ok").focus();
        }
    }

    function connectBox() {
        $("box-ok").addEventListener("click", () => input("BoxClosed"));
        $("box").addEventListener("cancel", (e) => {
            e.preventDefault();
            input("BoxClosed");
        });
        // A browser need not honour the cancel's refusal and may close the
        // dialog itself: it is shown again while the machine still waits.
        $("box").addEventListener("close", showBox);
    }

    function carryOut(effect) {
        if (effect === kEffect.openHelp) {
            const frame = $("help-document");
            if (!frame.srcdoc) {
                frame.srcdoc = helpDocument($("help-source").dataset.html);
            }
            $("help").showModal();
        } else if (effect === kEffect.openMakerPage) {
            window.open(kTexts.makerAddress, "_blank", "noopener");
        } else if (effect === kEffect.quit) {
            stop();
        }
    }

    // The help document with its text as the frame's main part, in French.
    function helpDocument(html) {
        const help = new DOMParser().parseFromString(html, "text/html");
        help.documentElement.lang ||= "fr";
        const main = help.createElement("main");
        main.append(...help.body.childNodes);
        help.body.append(main);
        return `<!DOCTYPE html>${help.documentElement.outerHTML}`;
    }

    // Escape closes the help wherever the focus is in it, its frame too.
    function closeHelpOnEscape(target) {
        target.addEventListener("keydown", (e) => {
            if (e.key === "Escape" && $("help").open) {
                e.preventDefault();
                $("help").close();
            }
        });
    }

    // A tab cannot always close itself: the simulation stops and says so.
    function stop() {
        stopped = true;
        timers.forEach((t, i) => {
            clearInterval(t);
            timers[i] = null;
        });
        $("window").hidden = true;
        $("stopped").hidden = false;
        $("restart").href = location.href;
        document.body.dataset.stopped = "true";
    }

    // ---- Zoom and full screen ---------------------------------------------

    // The address's zoom where the window fits the viewport at it, else the
    // largest that keeps it whole (never cut, never scrolled); in full
    // screen, the page's or the browser's own (F11), the desktop window's
    // full-screen zoom. The title stays above the window in both.
    let chosenZoom = 1;
    function applyZoom() {
        const full = fullScreen();
        document.documentElement.classList.toggle("full-screen", full);
        // In full screen the title takes the desktop window's band above it.
        const root = document.documentElement.style;
        root.setProperty("--band", `${exports.page_full_screen_title_band(innerHeight)}px`);
        root.setProperty("--band-text", `${exports.page_full_screen_title_text(innerHeight)}px`);
        $("full-screen").setAttribute("aria-pressed", String(document.fullscreenElement != null));
        const win = $("window");
        win.style.zoom = "1";
        const width = win.offsetWidth;
        const height = win.offsetHeight;
        const room = [innerWidth, innerHeight - $("page-bar").offsetHeight];
        const fitting = exports.page_full_screen_zoom(room[0], room[1], width, height);
        const zoom = full ? fitting : Math.min(chosenZoom, fitting);
        win.style.zoom = String(zoom);
        // The small buttons' reach grows as the window shrinks, so that a
        // finger's target stays 24 CSS pixels at least, whatever the
        // engine's rounding (28 aimed at).
        win.style.setProperty("--reach", String(Math.max(4, (28 / zoom - 17) / 2)));
        document.body.dataset.zoom = String(zoom);
    }

    // The browser's full screen: the page's button, or the browser's own,
    // which leaves the viewport as large as the screen.
    const fullScreen = () =>
        document.fullscreenElement != null || matchMedia("(display-mode: fullscreen)").matches ||
        (innerWidth === screen.width && innerHeight === screen.height);

    // A browser enters full screen only in answer to the user: the address's
    // full screen comes with the first click or key that the browser lets
    // ask for it. A click on "Plein écran" itself is that button's own.
    function fullScreenAtFirstGesture() {
        const events = ["click", "keydown"];
        const stop = () => events.forEach((name) => document.removeEventListener(name, enter, true));
        function enter(e) {
            if (e.target.closest?.("#full-screen") || document.fullscreenElement) {
                stop();
                return;
            }
            document.documentElement.requestFullscreen?.().then(stop, () => {});
        }
        events.forEach((name) => document.addEventListener(name, enter, true));
    }

    function toggleFullScreen() {
        if (document.fullscreenElement) {
            document.exitFullscreen();
        } else {
            document.documentElement.requestFullscreen?.().catch(() => {});
        }
    }

    // ---- Start ------------------------------------------------------------

    // The window's captions, the core's (kCaptions), and the page's own
    // elements' texts. A group box shows its caption in its title; "&"
    // marks a menu's accelerator, underlined, and is not read out.
    function captions() {
        for (const [id, caption] of Object.entries(kCaptions)) {
            const control = $(id);
            showCaption(control.querySelector(":scope > .group-title") ?? control, caption);
        }
        $("box-ok").textContent = kTexts.ok;
        $("help-caption").textContent = kTexts.helpWindowTitle;
        $("heading").textContent = kTexts.titlePrefix.trim().replace(/\s+/g, " ");
    }

    function showCaption(element, caption) {
        const amp = caption.indexOf("&");
        if (amp < 0) {
            element.textContent = caption;
            return;
        }
        const key = Object.assign(document.createElement("u"), { textContent: caption[amp + 1] });
        element.replaceChildren(caption.slice(0, amp), key, caption.slice(amp + 2));
        element.setAttribute("aria-label", caption.replace("&", ""));
    }

    function connect() {
        const clicks = {
            Button1: "Button1Click", Button2: "Button2Click", Button3: "Button3Click", Button4: "Button4Click",
            Button5: "Button5Click", Button6: "Button6Click", Button9: "Button9Click", Image2: "onquorbelclick",
            Quitter1: "Quitter1Click", N1: "N1Click", Apropos1: "Apropos1Click",
            Tempsrel1: "Tempsrel1Click", N1jourpas1: "N1jourpas1Click",
        };
        for (const [id, name] of Object.entries(clicks)) {
            $(id).addEventListener("click", () => {
                closeMenu();
                input(name);
            });
        }
        $("Interval").addEventListener("click", () => {
            const menu = $("IntervalMenu");
            menu.hidden = !menu.hidden;
            $("Interval").setAttribute("aria-expanded", String(!menu.hidden));
            if (!menu.hidden) {
                $("Tempsrel1").focus();
            }
        });
        $("IntervalMenu").addEventListener("keydown", (e) => {
            if (e.key === "Escape") {
                closeMenu();
                $("Interval").focus();
            } else if (e.key === "ArrowDown" || e.key === "ArrowUp") {
                (document.activeElement === $("Tempsrel1") ? $("N1jourpas1") : $("Tempsrel1")).focus();
                e.preventDefault();
            }
        });
        document.addEventListener("pointerdown", (e) => {
            if (!e.target.closest(".drop")) {
                closeMenu();
            }
        });
        // The menu closes when the focus leaves it, as when a click does.
        $("IntervalMenu").parentElement.addEventListener("focusout", (e) => {
            if (!e.currentTarget.contains(e.relatedTarget)) {
                closeMenu();
            }
        });
        closeHelpOnEscape($("help"));
        $("help-document").addEventListener("load", () => closeHelpOnEscape($("help-document").contentDocument));
        connectBox();
        $("full-screen").addEventListener("click", toggleFullScreen);
        document.addEventListener("fullscreenchange", applyZoom);
        addEventListener("resize", applyZoom);
        // The title's line, once written or wrapped on a narrow screen, takes
        // its room above the window.
        new ResizeObserver(applyZoom).observe($("page-bar"));
    }

    function closeMenu() {
        $("IntervalMenu").hidden = true;
        $("Interval").setAttribute("aria-expanded", "false");
    }

    async function jupiterPicture() {
        const bytes = Wasi.decodeBase64(kJupiterPicture);
        const bitmap = await createImageBitmap(new Blob([bytes], { type: "image/png" }), {
            colorSpaceConversion: "none",
            premultiplyAlpha: "none",
        });
        const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
        const context = canvas.getContext("2d");
        context.drawImage(bitmap, 0, 0);
        return context.getImageData(0, 0, bitmap.width, bitmap.height).data;
    }

    async function start() {
        const system = Wasi.imports({});
        const { instance } = await WebAssembly.instantiate(Wasi.decodeBase64(kPageModule), system.imports);
        system.attach(instance);
        exports = instance.exports;
        exports._initialize?.();
        // Each call may grow the memory, so the view of it is taken after.
        const picture = await jupiterPicture();
        const pictureAt = exports.page_jupiter_picture();
        memory().set(picture, pictureAt);

        // The address's query goes to the machine as it is: the machine
        // reads its parameters.
        const query = new TextEncoder().encode(location.search);
        const at = exports.page_alloc(query.length);
        memory().set(query, at);
        const now = new Date();
        control.manual = new URLSearchParams(location.hash.slice(1)).has("manual");
        startedAt = performance.now();
        const zoom = exports.page_start(at, query.length, now.getFullYear(), now.getMonth() + 1,
            now.getDate(), now.getHours(), now.getMinutes(), now.getSeconds(), now.getMilliseconds());
        if (zoom === 0) {
            // A refusal, in the words of the address; or the text of help
            // or version.
            const refused = exports.page_refused() === 1;
            $("refusal-text").textContent = text();
            $("refusal-text").classList.toggle("printed", !refused);
            $("refusal-heading").hidden = !refused;
            $("refusal").hidden = false;
            document.body.dataset.ready = "refused";
            return;
        }
        chosenZoom = zoom;
        $("field").width = kClient.width;
        $("field").height = kClient.height;
        captions();
        connect();
        if (exports.page_full_screen_asked() === 1) {
            fullScreenAtFirstGesture();
        }
        $("window").hidden = false;
        applyZoom();
        render();
        performance.mark("first-field");
        // The window's first activation comes right after its creation.
        input("FormActivate");
        document.body.dataset.ready = "true";
    }

    // Milliseconds per run of an input by the machine alone, and with the
    // page's drawing after it, over `count` runs (bench/web_bench.mjs).
    function timeInput(name, count) {
        const index = kInputs.indexOf(name);
        let t = performance.now();
        for (let i = 0; i < count; ++i) {
            exports.page_input(index, elapsed() + i);
        }
        const machine = (performance.now() - t) / count;
        t = performance.now();
        for (let i = 0; i < count; ++i) {
            exports.page_input(index, elapsed() + i);
            render();
        }
        return { machine, drawn: (performance.now() - t) / count };
    }

    return {
        start,
        input,
        timeInput,
        control,
        view: () => (view ??= record && viewObject()),
        stopped: () => stopped,
        exports: () => exports,
    };
})();
window.JupiterPage = JupiterPage;
if (missingFeatures().length > 0) {
    showUnsupported(missingFeatures());
} else {
    JupiterPage.start();
}
