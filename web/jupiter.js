// SPDX-License-Identifier: GPL-3.0-or-later
// The page's side of the simulator: it forwards the address, the clock, the
// clicks and the timers' ticks to the machine (WebAssembly), and shows what
// the machine's View says. Every rule is the machine's.
"use strict";

// The machine's inputs, in the order of core/inputs.h's list.
const kInputs = [
    "FormCreate", "FormActivate", "Timer1Timer", "Timer2Timer", "Timer3Timer", "Timer4Timer",
    "Timer5Timer", "Button1Click", "Button2Click", "Button3Click", "Button4Click", "Button5Click",
    "Button6Click", "Button7Click", "Button8Click", "Button9Click", "Tempsrel1Click",
    "N1jourpas1Click", "Quitter1Click", "N1Click", "Apropos1Click", "onquorbelclick", "BoxClosed",
];
const kTimerIntervalsMs = [30000, 500, 200, 1000, 1000];
// simulator::MessageId, from 1; 0 is none.
const kBoxTexts = [null, "dayAndJupiterDown", "daytime", "jupiterDown", "badWeather", "lastDay", "about"];
// simulator::Effect.
const kEffectOpenHelp = 0;
const kEffectOpenMakerPage = 1;
const kEffectQuit = 2;
const kChronoRunning = 1;
const kChronoElapsed = 2;

const $ = (id) => document.getElementById(id);

// The module's compilation starts before anything else the page does.
const kPageModuleCompiled = WebAssembly.compile(Wasi.decodeBase64(kPageModule));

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
    const text = () => {
        const at = exports.page_text();
        const bytes = memory();
        let end = at;
        while (bytes[end] !== 0) {
            ++end;
        }
        return new TextDecoder().decode(bytes.subarray(at, end));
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
    const due = [null, null, null, null, null];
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
            run(`Timer${next + 1}Timer`, at);
            readView();
            view.effects.forEach(carryOut);
            view.timers.forEach((running, i) => setTimer(i, running));
            ran = true;
        }
        if (ran && !stopped) {
            show();
        }
        arm();
    }

    function run(name, at) {
        lastReading = at;
        if (!exports.page_input(kInputs.indexOf(name), at)) {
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
            const pixels = new Uint8ClampedArray(buffer, exports.page_field_pixels(), 572 * 407 * 4);
            fieldImage = new ImageData(pixels, 572, 407);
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

    // The user's own short date and long time, as the window writes them.
    // The first date format made takes some 15 ms: they are made once the
    // first field is on screen, and the title is written from then on.
    let formats = null;
    function makeTitleFormats() {
        const locale = navigator.language || "fr-FR";
        formats = {
            shortDate: new Intl.DateTimeFormat(locale, { timeZone: "UTC", dateStyle: "short" }),
            longTime: new Intl.DateTimeFormat(locale, { timeZone: "UTC", timeStyle: "medium" }),
        };
        if (view.title.written) {
            showTitle(view.title);
        }
    }

    let writtenTitle = "";
    function showTitle(title) {
        const key = JSON.stringify(title);
        if (key === writtenTitle || !formats) {
            return;
        }
        writtenTitle = key;
        const [y, mo, d, h, mi, s] = title.clock;
        const at = new Date(0);
        at.setUTCFullYear(y, mo - 1, d);
        at.setUTCHours(h, mi, s, 0);
        const { shortDate, longTime } = formats;
        const date = title.today ? shortDate.format(at) : title.dateText;
        setText("title", kTexts.titlePrefix + date + kTexts.titleTimeGap + longTime.format(at));
    }

    function readView() {
        exports.page_view();
        view = JSON.parse(text());
    }

    function render() {
        readView();
        show();
        view.effects.forEach(carryOut);
    }

    function show() {
        drawField();
        view.stripMarks.forEach((left, i) => {
            const mark = $(["Label2", "Label3", "Label5", "Label7"][i]).style;
            if (mark.left !== `${left}px`) {
                mark.left = `${left}px`;
            }
        });
        setText("Button5", view.trackingOn ? kTexts.trackingOn : kTexts.trackingOff);
        setText("Button6", view.chronoStop ? kTexts.chronoStop : kTexts.chronoStart);
        if (view.chronoWrites !== chronoWrites) {
            chronoWrites = view.chronoWrites;
            $("Edit1").value =
                view.chronoKind === kChronoRunning ? kTexts.chronoRunning
                : view.chronoKind === kChronoElapsed ? view.chronoSeconds + kTexts.secondsSuffix
                : "";
            $("Edit1").setSelectionRange?.(0, 0);
        }
        if ($("Button9").hidden === view.nextDayShown) {
            $("Button9").hidden = !view.nextDayShown;
        }
        setAttribute("Tempsrel1", "aria-checked", String(view.realTimeChecked));
        setAttribute("N1jourpas1", "aria-checked", String(view.dayStepsChecked));
        if (view.title.written) {
            showTitle(view.title);
        }
        view.timers.forEach((running, i) => setTimer(i, running));
        showBox();
    }

    // ---- Boxes, help, effects -------------------------------------------

    function showBox() {
        const box = $("box");
        if (view.box === 0 || box.open) {
            return;
        }
        box.classList.toggle("information", view.boxInformation);
        $("box-caption").textContent = view.boxInformation ? kTexts.informationCaption : kTexts.applicationTitle;
        $("box-text").textContent = kTexts[kBoxTexts[view.box]].replaceAll("\r", "\n");
        box.showModal();
        $("box-ok").focus();
    }

    function carryOut(effect) {
        if (effect === kEffectOpenHelp) {
            const frame = $("help-document");
            if (!frame.srcdoc) {
                frame.srcdoc = $("help-source").dataset.html;
            }
            $("help").showModal();
        } else if (effect === kEffectOpenMakerPage) {
            window.open(kTexts.makerAddress, "_blank", "noopener");
        } else if (effect === kEffectQuit) {
            stop();
        }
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

    let chosenZoom = 1;
    function applyZoom() {
        const full = document.fullscreenElement || matchMedia("(display-mode: fullscreen)").matches;
        let zoom = chosenZoom;
        if (full) {
            const bar = $("page-bar").offsetHeight;
            const win = $("window");
            const width = win.offsetWidth;
            const height = win.offsetHeight;
            zoom = exports.page_full_screen_zoom(innerWidth, innerHeight - bar, width, height);
        }
        $("window").style.zoom = String(zoom);
        document.body.dataset.zoom = String(zoom);
    }

    function toggleFullScreen() {
        if (document.fullscreenElement) {
            document.exitFullscreen();
        } else {
            document.documentElement.requestFullscreen?.().catch(() => {});
        }
    }

    // ---- Start ------------------------------------------------------------

    function captions() {
        const t = kTexts;
        const set = {
            Label9: t.satelliteI, Label10: t.satelliteII, Label12: t.satelliteIII, Label13: t.satelliteIV,
            GroupBox3Title: t.stripFrame, Label1: t.stripJupiter, Label2: t.stripI, Label3: t.stripII,
            Label5: t.stripIII, Label7: t.stripIV, GroupBox1Title: t.controllerFrame, Button1: t.north,
            Button2: t.south, Button3: t.east, Button4: t.west, Label11: t.tracking, Button6: t.chronoStart,
            GroupBox2Title: t.chronoFrame, Button9: t.nextDay, Interval: t.menuInterval,
            Tempsrel1: t.menuRealTime, N1jourpas1: t.menuDaySteps, N1: t.menuHelp, Apropos1: t.menuAbout,
            "box-ok": t.ok, "help-caption": t.helpWindowTitle,
        };
        for (const [id, value] of Object.entries(set)) {
            $(id).textContent = value;
        }
        // "&Quitter": Q is the accelerator.
        const quit = t.menuQuit;
        const amp = quit.indexOf("&");
        $("Quitter1").replaceChildren(quit.slice(0, amp), Object.assign(document.createElement("u"),
            { textContent: quit[amp + 1] }), quit.slice(amp + 2));
        $("Quitter1").setAttribute("aria-label", quit.replace("&", ""));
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
        $("box").addEventListener("close", () => input("BoxClosed"));
        $("full-screen").addEventListener("click", toggleFullScreen);
        document.addEventListener("fullscreenchange", applyZoom);
        addEventListener("resize", applyZoom);
    }

    function closeMenu() {
        $("IntervalMenu").hidden = true;
        $("Interval").setAttribute("aria-expanded", "false");
    }

    // The address's options as the command line writes them.
    function addressArguments() {
        const args = [];
        for (const [name, value] of new URLSearchParams(location.search)) {
            args.push(`--${name}`);
            if (value !== "") {
                args.push(value);
            }
        }
        return args;
    }

    async function start() {
        const system = Wasi.imports({});
        const instance = await WebAssembly.instantiate(await kPageModuleCompiled, system.imports);
        system.attach(instance);
        exports = instance.exports;
        exports._initialize?.();
        // Each call may grow the memory, so the view of it is taken after.
        const encoded = new TextEncoder().encode(addressArguments().join("\0"));
        const at = exports.page_alloc(encoded.length);
        memory().set(encoded, at);
        const now = new Date();
        control.manual = new URLSearchParams(location.hash.slice(1)).has("manual");
        startClock(now);
        const zoom = exports.page_start(at, encoded.length, now.getFullYear(), now.getMonth() + 1,
            now.getDate(), now.getHours(), now.getMinutes(), now.getSeconds(), now.getMilliseconds());
        if (zoom === 0) {
            // A refusal, as the command line prints it; or the text that
            // --help or --version print.
            const refused = exports.page_refused() === 1;
            $("refusal-text").textContent = text();
            $("refusal-text").classList.toggle("printed", !refused);
            $("refusal-heading").hidden = !refused;
            $("refusal").hidden = false;
            document.body.dataset.ready = "refused";
            return;
        }
        chosenZoom = zoom;
        captions();
        connect();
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
        timeInput,
        control,
        view: () => view,
        stopped: () => stopped,
    };
})();
window.JupiterPage = JupiterPage;
JupiterPage.start();
