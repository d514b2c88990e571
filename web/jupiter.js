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

// The module's compilation starts before anything else the page does.
const kPageModuleCompiled =
    typeof WebAssembly === "object" ? WebAssembly.compile(Wasi.decodeBase64(kPageModule)) : null;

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
    let stopped = false;
    let chronoWrites = -1;
    // Tests drive the clock and the timers themselves: `manual` stops the
    // page's own timers, `elapsedMs` is then the steady clock's reading and
    // the wall clock's too, moved by `wallShiftMs`; `catchUp()` runs the
    // ticks that are due, as the page does when it wakes.
    const control = { manual: false, elapsedMs: 0, wallShiftMs: 0 };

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

    // ---- The clock and the timers -----------------------------------------

    // The page's clock, in milliseconds since the start: it runs with the
    // steady clock, so that a timing is not moved by the wall clock's small
    // corrections, and follows the wall clock (local time) as soon as the
    // two part by more than a second: a clock set by hand, a change of
    // summer time, a computer waking from sleep, during which the steady
    // clock stood still.
    const kClockJumpMs = 1000;
    let startSteady = 0;
    let startWall = 0;
    let wallAhead = 0;  // wall minus steady, in ms, as last followed
    const localMs = (date) => date.getTime() - date.getTimezoneOffset() * 60000;
    const steadyMs = () => (control.manual ? control.elapsedMs : performance.now() - startSteady);
    const wallMs = () =>
        control.manual ? control.elapsedMs + control.wallShiftMs : localMs(new Date()) - startWall;
    function startClock(now) {
        startSteady = performance.now();
        startWall = localMs(now);
    }
    function readClock() {
        const steady = steadyMs();
        const jump = wallMs() - steady - wallAhead;
        if (Math.abs(jump) > kClockJumpMs) {
            wallAhead += jump;
            if (jump < 0) {
                // Set back: the timers keep their distance to their next tick.
                due.forEach((at, i) => {
                    due[i] = at === null ? null : at + jump;
                });
            }
        }
        return steady + wallAhead;
    }

    // Each running timer's next tick, on the page's clock, null when it is
    // stopped. One browser timer wakes the page at the earliest; the page
    // then runs every tick due by then in the order of their times, each at
    // its own time, so that a tab the browser held back or a computer that
    // slept sees the same sky as one that ran every tick: at most
    // kMostCatchUpMs of them, the rest are let go.
    const kMostCatchUpMs = 5 * 60 * 1000;
    const due = kTimerIntervalsMs.map(() => null);
    let wakeUp = null;
    let lastReading = 0;

    function setTimer(index, running) {
        if (running && due[index] === null) {
            due[index] = lastReading + kTimerIntervalsMs[index];
        } else if (!running) {
            due[index] = null;
        }
    }

    function nextDue() {
        let next = -1;
        due.forEach((at, i) => {
            if (at !== null && (next < 0 || at < due[next])) {
                next = i;
            }
        });
        return next;
    }

    function arm() {
        clearTimeout(wakeUp);
        wakeUp = null;
        const next = nextDue();
        if (next >= 0 && !control.manual && !stopped) {
            wakeUp = setTimeout(catchUp, Math.max(0, due[next] - readClock()));
        }
    }

    function catchUp() {
        const now = readClock();
        const oldest = now - kMostCatchUpMs;
        due.forEach((at, i) => {
            const interval = kTimerIntervalsMs[i];
            if (at !== null && at <= oldest) {
                due[i] = at + (Math.floor((oldest - at) / interval) + 1) * interval;
            }
        });
        let ran = false;
        for (let next = nextDue(); next >= 0 && due[next] <= now && !stopped; next = nextDue()) {
            const at = due[next];
            due[next] += kTimerIntervalsMs[next];
            run(kTimerInputs[next], at);
            readRecord();
            takeEffects().forEach(carryOut);
            due.forEach((_, i) => setTimer(i, flag("timers", i)));
            ran = true;
        }
        if (ran && !stopped) {
            show();
        }
        arm();
    }

    function run(name, at) {
        lastReading = at;
        if (!exports.page_input(kInputs.indexOf(name), at, at - wallAhead)) {
            throw new Error(`the machine has no input ${name}`);
        }
    }

    function input(name) {
        if (stopped) {
            return;
        }
        run(name, readClock());
        render();
        arm();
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

    // The module paints the field again only where it changed, and the
    // canvas takes only those rectangles.
    let fieldImage = null;
    function drawField() {
        const count = exports.page_draw_field();
        if (count === 0) {
            return;
        }
        const buffer = exports.memory.buffer;
        if (fieldImage?.data.buffer !== buffer) {  // the first time, or the memory has grown
            const size = kClient.width * kClient.height * 4;
            const pixels = new Uint8ClampedArray(buffer, exports.page_field_pixels(), size);
            fieldImage = new ImageData(pixels, kClient.width, kClient.height);
        }
        const changes = new Int32Array(buffer, exports.page_field_changes(), 4 * count);
        const context = $("field").getContext("2d");
        for (let i = 0; i < 4 * count; i += 4) {
            context.putImageData(fieldImage, 0, 0, changes[i], changes[i + 1], changes[i + 2], changes[i + 3]);
        }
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
    // "POSIX" from the system's settings, a malformed tag). The first date
    // format made takes some 15 ms: they are made once the first field is
    // on screen, and the title is written from then on.
    let formats = null;
    function makeTitleFormats() {
        const locale = formattingLocale(navigator.language);
        formats = {
            shortDate: new Intl.DateTimeFormat(locale, { timeZone: "UTC", dateStyle: "short" }),
            longTime: new Intl.DateTimeFormat(locale, { timeZone: "UTC", timeStyle: "medium" }),
        };
        if (flag("titleWritten")) {
            showTitle();
        }
    }
    // The title is written again only when its slots or, in day steps, the
    // date's text have changed.
    const titleSlots = [kViewSlot.titleToday, kViewSlot.titleClock + 6];
    let writtenTitle = null;
    let writtenDate = "";
    let announcedDate = "";
    function showTitle() {
        if (!formats) {
            return;
        }
        const { shortDate, longTime } = formats;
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
        show();
        takeEffects().forEach(carryOut);
    }

    // The effects the record lists, read before carrying any out: an effect
    // may run the machine again.
    const takeEffects = () => new Int32Array(exports.memory.buffer, slot("effectsAt"), slot("effectCount")).slice();

    function show() {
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
        due.forEach((_, i) => setTimer(i, flag("timers", i)));
        showBox();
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
        clearTimeout(wakeUp);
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
        const canvas = Object.assign(document.createElement("canvas"), { width: bitmap.width, height: bitmap.height });
        const context = canvas.getContext("2d");
        context.drawImage(bitmap, 0, 0);
        return context.getImageData(0, 0, bitmap.width, bitmap.height).data;
    }

    async function start() {
        const system = Wasi.imports({});
        const instance = await WebAssembly.instantiate(await kPageModuleCompiled, system.imports);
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
        startClock(now);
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
            $("full-screen").hidden = true;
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
        // The window's first activation comes right after its creation.
        input("FormActivate");
        // Back from the background or from sleep: the missed ticks at once.
        document.addEventListener("visibilitychange", () => document.hidden || catchUp());
        addEventListener("pageshow", catchUp);
        await fieldOnScreen();
        makeTitleFormats();
        document.body.dataset.ready = "true";
        keepForOffline();
    }
    // Once the frame that shows the first field has been drawn (at once in
    // a tab out of sight, which draws none).
    function fieldOnScreen() {
        return new Promise((resolve) => {
            if (document.hidden) {
                resolve();
                return;
            }
            requestAnimationFrame(() => {
                performance.mark("first-field");
                setTimeout(resolve);
            });
        });
    }

    // Given by a server (a secure one, or this computer), the page names its
    // manifest and installs its service worker; opened from a file, where
    // the browser would refuse to read either, it has none.
    function keepForOffline() {
        if (/^https?:$/.test(location.protocol) && navigator.serviceWorker) {
            document.head.append(Object.assign(document.createElement("link"),
                { rel: "manifest", href: "jupiter.webmanifest" }));
            navigator.serviceWorker.register("jupiter-sw.js").catch(() => {});
        }
    }

    // Milliseconds per run of an input by the machine alone, and with the
    // page's drawing after it, over `count` runs (bench/web_bench.mjs).
    function timeInput(name, count) {
        const index = kInputs.indexOf(name);
        let t = performance.now();
        for (let i = 0; i < count; ++i) {
            exports.page_input(index, readClock() + i);
        }
        const machine = (performance.now() - t) / count;
        t = performance.now();
        for (let i = 0; i < count; ++i) {
            exports.page_input(index, readClock() + i);
            render();
        }
        return { machine, drawn: (performance.now() - t) / count };
    }

    return {
        start,
        input,
        catchUp,
        due: () => [...due],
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
