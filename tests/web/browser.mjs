// SPDX-License-Identifier: GPL-3.0-or-later
// The browsers a school meets, from Debian's packages, opening the pages from
// file:// as from a USB stick. JUPITER_ENGINE chooses one:
// - "chromium": headless, through puppeteer-core over the DevTools protocol,
//   with the network cut;
// - "firefox": firefox-esr, headless, through puppeteer-core over WebDriver
//   BiDi;
// - "webkit": WebKitGTK's MiniBrowser through WebKitWebDriver, driven by
//   selenium-webdriver, on an Xvfb display of its own (no display needed).
// The WebKit page offers the part of puppeteer's page the tests use, so that
// every test runs unchanged in the three.
import { spawn } from "node:child_process";
import net from "node:net";
import path from "node:path";
import { pathToFileURL } from "node:url";
import puppeteer from "puppeteer-core";
import { Builder, By, Key } from "selenium-webdriver";

export const webDir = process.env.JUPITER_WEB_DIR || path.resolve("build/web");
export const engine = process.env.JUPITER_ENGINE || "chromium";

// WebKit gives the boxes of a zoomed element, and of what it holds, in the
// element's own unzoomed units; the other two in the viewport's.
export const boxesInUnzoomedUnits = engine === "webkit";

export async function launch() {
    if (engine === "webkit") {
        return launchWebKit();
    }
    const firefox = engine === "firefox";
    const browser = await puppeteer.launch({
        browser: firefox ? "firefox" : "chrome",
        executablePath: firefox
            ? process.env.JUPITER_FIREFOX || "/usr/bin/firefox-esr"
            : process.env.JUPITER_CHROMIUM || "/usr/bin/chromium",
        headless: true,
        // Root in CI has no user namespace for chromium's sandbox.
        // A French classroom's browser.
        args: firefox ? [] : ["--no-sandbox", "--disable-gpu", "--font-render-hinting=none", "--lang=fr-FR"],
        // No network for Firefox either: every address outside goes to a
        // closed port.
        extraPrefsFirefox: { "network.proxy.type": 1, "network.proxy.http": "127.0.0.1", "network.proxy.http_port": 9,
            "network.proxy.ssl": "127.0.0.1", "network.proxy.ssl_port": 9, "intl.accept_languages": "fr-FR",
            "intl.locale.requested": "fr-FR" },
    });
    return browser;
}

// Whether a script can run in a page before the page's own
// (`beforeScripts` of open()): WebKit's classic driver has no such call.
export const runsBeforeScripts = engine !== "webkit";

// A page of build/web opened offline; `requests` collects every address the
// page asked for, so that a test can show it asked for nothing outside.
export async function open(browser, file, query = "", viewport = { width: 1024, height: 768 }, beforeScripts = null) {
    const url = pathToFileURL(path.join(webDir, file)).href + query;
    if (engine === "webkit") {
        return browser.open(url, viewport);
    }
    const page = await browser.newPage();
    await page.setViewport(viewport);
    if (beforeScripts) {
        await page.evaluateOnNewDocument(beforeScripts);
    }
    if (engine === "chromium") {
        await page.setOfflineMode(true);
    }
    const requests = [];
    page.on("request", (r) => requests.push(r.url()));
    const errors = [];
    page.on("pageerror", (e) => errors.push(e.message));
    await page.goto(url, { waitUntil: "load" });
    return { page, requests, errors, url };
}

// ---- WebKit ---------------------------------------------------------------------

function freePort() {
    return new Promise((resolve, reject) => {
        const server = net.createServer();
        server.on("error", reject);
        server.listen(0, "127.0.0.1", () => {
            const { port } = server.address();
            server.close(() => resolve(port));
        });
    });
}

// Resolves once something listens on `port` of 127.0.0.1 (the driver, just
// started), trying again as long as the connection is refused, 20 s at most.
async function listening(port) {
    const end = Date.now() + 20000;
    for (;;) {
        const connected = await new Promise((resolve) => {
            const socket = net.connect(port, "127.0.0.1", () => {
                socket.end();
                resolve(true);
            });
            socket.on("error", () => resolve(false));
        });
        if (connected) {
            return;
        }
        if (Date.now() > end) {
            throw new Error(`WebKitWebDriver does not listen on port ${port}`);
        }
        await new Promise((r) => setTimeout(r, 50));
    }
}

// An X server of the tests' own on the first free display, which it names
// on the descriptor it is given.
function startXvfb() {
    return new Promise((resolve, reject) => {
        const xvfb = spawn("Xvfb", ["-displayfd", "3", "-screen", "0", "1920x1200x24", "-nolisten", "tcp"], {
            stdio: ["ignore", "ignore", "ignore", "pipe"],
        });
        let named = "";
        xvfb.on("error", reject);
        xvfb.on("exit", (code) => reject(new Error(`Xvfb exited with ${code}`)));
        xvfb.stdio[3].on("data", (chunk) => {
            named += chunk;
            if (named.includes("\n")) {
                resolve({ process: xvfb, display: `:${named.trim()}` });
            }
        });
    });
}

async function launchWebKit() {
    const x = await startXvfb();
    const port = await freePort();
    const env = { ...process.env, DISPLAY: x.display, WAYLAND_DISPLAY: "", GDK_BACKEND: "x11" };
    const driverProcess = spawn(process.env.JUPITER_WEBKIT_DRIVER || "WebKitWebDriver", [`--port=${port}`], {
        env,
        stdio: "ignore",
    });
    process.once("exit", () => {
        driverProcess.kill();
        x.process.kill();
    });
    await listening(port);
    const driver = await new Builder()
        .usingServer(`http://127.0.0.1:${port}`)
        .withCapabilities({
            browserName: "MiniBrowser",
            "webkitgtk:browserOptions": {
                binary: process.env.JUPITER_MINIBROWSER || "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser",
                args: ["--automation"],
            },
        })
        .build();
    const pages = [];
    // The window kept on a blank page when the last page closed.
    const spare = { handle: await driver.getWindowHandle() };
    const browser = {
        async open(url, viewport) {
            let handle = spare.handle;
            spare.handle = null;
            if (!handle) {
                await driver.switchTo().newWindow("window");
                handle = await driver.getWindowHandle();
            }
            const page = new WebKitPage(driver, handle, spare);
            pages.push(page);
            await page.setViewport(viewport);
            await page.goto(url);
            // The engine's driver reports no script error: only the page's
            // own sign that its script ran (data-ready) shows one. What the
            // page fetched is its record of resources.
            const requests = await page.evaluate(() => performance.getEntriesByType("resource").map((e) => e.name));
            return { page, requests, errors: [], url };
        },
        // A page the browser opened by itself (a link's new tab).
        async waitForTarget(predicate, { timeout = 5000 } = {}) {
            const known = new Set(pages.map((p) => p.handle));
            const end = Date.now() + timeout;
            for (;;) {
                for (const handle of await driver.getAllWindowHandles()) {
                    if (known.has(handle)) {
                        continue;
                    }
                    const page = new WebKitPage(driver, handle, spare);
                    await page.focus();
                    const url = await driver.getCurrentUrl();
                    page.address = url;
                    if (predicate({ url: () => url })) {
                        pages.push(page);
                        return { url: () => url, page: async () => page };
                    }
                }
                if (Date.now() > end) {
                    throw new Error("no such page opened");
                }
                await new Promise((r) => setImmediate(r));
            }
        },
        async close() {
            await driver.quit().catch(() => {});
            driverProcess.kill();
            x.process.removeAllListeners("exit");
            x.process.kill();
        },
    };
    return browser;
}

const kKeys = { Enter: Key.ENTER, Escape: Key.ESCAPE, Tab: Key.TAB, ArrowDown: Key.ARROW_DOWN,
    ArrowUp: Key.ARROW_UP, F11: Key.F11 };

// What the tests use of puppeteer's page, over one WebKit window.
class WebKitPage {
    constructor(driver, handle, spare) {
        this.driver = driver;
        this.handle = handle;
        this.spare = spare;
        // Keys go to the focused element, as a pupil's do.
        this.keyboard = {
            press: async (key) => (await (await this.focus()).switchTo().activeElement()).sendKeys(kKeys[key] ?? key),
        };
    }

    async focus() {
        await this.driver.switchTo().window(this.handle);
        return this.driver;
    }

    async call(fn, ...args) {
        const driver = await this.focus();
        return driver.executeScript(`return (${fn}).apply(null, arguments);`, ...args);
    }

    evaluate(fn, ...args) {
        return this.call(fn, ...args);
    }

    $eval(selector, fn, ...args) {
        return this.call(`(s, ...a) => { const e = document.querySelector(s);
            if (!e) throw new Error("no element " + s); return (${fn})(e, ...a); }`, selector, ...args);
    }

    $$eval(selector, fn, ...args) {
        return this.call(`(s, ...a) => (${fn})(Array.from(document.querySelectorAll(s)), ...a)`, selector, ...args);
    }

    async waitForFunction(fn, options = {}, ...args) {
        const driver = await this.focus();
        const test = `(...a) => Boolean((${fn})(...a))`;
        await driver.wait(() => this.call(test, ...args), options.timeout ?? 30000, `waiting for ${fn}`);
    }

    waitForSelector(selector) {
        return this.waitForFunction((s) => document.querySelector(s) !== null, {}, selector);
    }

    async click(selector) {
        const driver = await this.focus();
        await (await driver.findElement(By.css(selector))).click();
    }

    async goto(url) {
        await (await this.focus()).get(url);
        this.address = url;
    }

    url() {
        return this.address;
    }

    // The window made as large as needed for the page's viewport to be
    // `width` x `height`.
    async setViewport({ width, height }) {
        const driver = await this.focus();
        let rect = { width, height };
        for (let tries = 0; tries < 3; ++tries) {
            await driver.manage().window().setRect({ x: 0, y: 0, ...rect });
            const inner = await this.call(() => [innerWidth, innerHeight]);
            if (inner[0] === width && inner[1] === height) {
                return;
            }
            rect = { width: rect.width + width - inner[0], height: rect.height + height - inner[1] };
        }
    }

    // The viewport's pixels, as a PNG file's bytes.
    async screenshot() {
        const driver = await this.focus();
        return Buffer.from(await driver.takeScreenshot(), "base64");
    }

    async close() {
        const driver = await this.focus();
        const handles = await driver.getAllWindowHandles();
        if (handles.length > 1) {
            await driver.close();
            await driver.switchTo().window(handles.find((h) => h !== this.handle));
        } else {
            await this.goto("about:blank");
            this.spare.handle = this.handle;
        }
    }
}
