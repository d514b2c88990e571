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
    const text = () => {
        const at = exports.page_text();
        const bytes = memory();
        let end = at;
        while (bytes[end] !== 0) {
            ++end;
        }
        return new TextDecoder().decode(bytes.subarray(at, end));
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

    // The field is drawn again only when what it shows has changed.
    let drawnField = "";
    function drawField() {
        const shown = JSON.stringify([view.field, view.squares, view.jupiter]);
        if (shown === drawnField) {
            return;
        }
        drawnField = shown;
        const at = exports.page_draw_field();
        const pixels = new Uint8ClampedArray(exports.memory.buffer, at, 572 * 407 * 4);
        $("field").getContext("2d").putImageData(new ImageData(pixels, 572, 407), 0, 0);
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
    let writtenTitle = "";
    let announcedDate = "";
    function showTitle(title) {
        const key = JSON.stringify(title);
        if (key === writtenTitle) {
            return;
        }
        writtenTitle = key;
        const [y, mo, d, h, mi, s] = title.clock;
        const at = new Date(0);
        at.setUTCFullYear(y, mo - 1, d);
        at.setUTCHours(h, mi, s, 0);
        const date = title.today ? shortDate.format(at) : title.dateText;
        setText("title", kTexts.titlePrefix + date + kTexts.titleTimeGap + longTime.format(at));
        // The title itself changes each second: only a new date is read out.
        if (date !== announcedDate) {
            announcedDate = date;
            setText("date-announce", $("title").textContent.trim());
        }
    }

    function render() {
        exports.page_view();
        view = JSON.parse(text());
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
        describe();
        view.timers.forEach((running, i) => setTimer(i, running));
        showBox();
        view.effects.forEach(carryOut);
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
            timers[index] = setInterval(() => input(`Timer${index + 1}Timer`), kTimerIntervalsMs[index]);
        } else if (!running && timers[index]) {
            clearInterval(timers[index]);
            timers[index] = null;
        }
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
                frame.srcdoc = helpDocument($("help-source").dataset.html);
            }
            $("help").showModal();
        } else if (effect === kEffectOpenMakerPage) {
            window.open(kTexts.makerAddress, "_blank", "noopener");
        } else if (effect === kEffectQuit) {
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
            heading: t.titlePrefix.trim().replace(/\s+/g, " "),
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
        // The menu closes when the focus leaves it, as when a click does.
        $("IntervalMenu").parentElement.addEventListener("focusout", (e) => {
            if (!e.currentTarget.contains(e.relatedTarget)) {
                closeMenu();
            }
        });
        closeHelpOnEscape($("help"));
        $("help-document").addEventListener("load", () => closeHelpOnEscape($("help-document").contentDocument));
        $("box").addEventListener("close", () => input("BoxClosed"));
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
        view: () => view,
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
