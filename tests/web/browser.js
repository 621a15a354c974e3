// The page in Debian's headless Chromium over the DevTools protocol: the local server, the browser,
// and a page with clicks and keys at canvas pixels and the game's forms as src/platform/inspect_web.cpp
// describes them. Shared by browser_test.js and web_bench.js.
"use strict";
const CDP = require("chrome-remote-interface");
const { spawn } = require("child_process");
const fs = require("fs");
const net = require("net");
const os = require("os");
const path = require("path");

const root = path.resolve(__dirname, "../..");
const webBuild = process.env.WEB_BUILD_DIR || path.join(root, "build-web");
const chromiumPath = process.env.CHROMIUM || "chromium";
const kCanvasWidth = 800, kCanvasHeight = 600;

const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));
const children = [];

// Ends the server and the browser this run started.
function stopAll() {
    for (const c of children) {
        try {
            process.kill(-c.pid);
        } catch {}
    }
}
function freePort() {
    return new Promise((resolve, reject) => {
        const server = net.createServer();
        server.listen(0, "127.0.0.1", () => {
            const port = server.address().port;
            server.close(() => resolve(port));
        });
        server.on("error", reject);
    });
}

async function until(what, test, timeoutMs = 30000, everyMs = 50) {
    const end = Date.now() + timeoutMs;
    for (;;) {
        const value = await test();
        if (value) return value;
        if (Date.now() > end) throw new Error("timed out waiting for " + what);
        await sleep(everyMs);
    }
}

// scripts/serve-web.sh on a free port, serving the site folder given.
async function startServer(site) {
    const port = await freePort();
    const server = spawn(path.join(root, "scripts", "serve-web.sh"), [String(port), site], {
        env: { ...process.env, WEB_BUILD_DIR: webBuild },
        stdio: "ignore",
        detached: true,
    });
    children.push(server);
    const url = `http://127.0.0.1:${port}/`;
    await until("the web server", async () => {
        try {
            return (await fetch(url)).ok;
        } catch {
            return false;
        }
    });
    return url;
}

// Debian's Chromium, headless, with a profile of its own; resolves to its DevTools port.
async function startChromium() {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "dravenmark-chromium-"));
    const args = [
        "--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
        "--disable-component-update", "--disable-sync", "--mute-audio", "--window-size=1024,768",
        `--user-data-dir=${profile}`, "--remote-debugging-port=0", "about:blank",
    ];
    // Chromium will not start as root with its sandbox; players are not root.
    if (process.getuid && process.getuid() === 0) args.unshift("--no-sandbox");
    const chromium = spawn(chromiumPath, args, { stdio: "ignore", detached: true });
    children.push(chromium);
    const portFile = path.join(profile, "DevToolsActivePort");
    const port = await until("Chromium's DevTools port", () => {
        try {
            return Number(fs.readFileSync(portFile, "utf8").split("\n")[0]) || 0;
        } catch {
            return 0;
        }
    });
    return { port, profile };
}

class Page {
    constructor(client) {
        this.client = client;
        this.errors = [];
        this.dialogs = [];
    }

    async evaluate(expression) {
        const r = await this.client.Runtime.evaluate({ expression, returnByValue: true, awaitPromise: true });
        if (r.exceptionDetails) {
            const d = r.exceptionDetails;
            throw new Error("page: " + (d.exception?.description || d.text).slice(0, 1500));
        }
        return r.result.value;
    }

    // The forms on the window and the top one's controls (src/platform/inspect_web.cpp).
    async inspect() {
        return JSON.parse(
            await this.evaluate("typeof Module !== 'undefined' && Module.calledRun ? " +
                                "UTF8ToString(Module._dm_inspect()) : '{\"forms\":[]}'"));
    }

    // The form on top once it takes clicks: a window that has just opened drops them for a moment.
    async waitForForm(name, timeoutMs = 30000) {
        try {
            return await until("the form " + name, async () => {
                const s = await this.inspect();
                return s.top === name && s.takesClicks !== false ? s : null;
            }, timeoutMs);
        } catch (e) {
            const s = await this.inspect();
            throw new Error(`${e.message}; on the window: ${s.forms.join(", ")}`);
        }
    }

    async canvasBox() {
        return this.evaluate(`(() => { const r = document.getElementById("canvas").getBoundingClientRect();
                              return { x: r.left, y: r.top, w: r.width, h: r.height }; })()`);
    }

    // A click on a canvas pixel, through the page's scaling as a player's click.
    async click(x, y) {
        const b = await this.canvasBox();
        const px = b.x + (x + 0.5) * b.w / kCanvasWidth, py = b.y + (y + 0.5) * b.h / kCanvasHeight;
        const Input = this.client.Input;
        await Input.dispatchMouseEvent({ type: "mouseMoved", x: px, y: py });
        await Input.dispatchMouseEvent({ type: "mousePressed", x: px, y: py, button: "left", clickCount: 1 });
        await sleep(30);
        await Input.dispatchMouseEvent({ type: "mouseReleased", x: px, y: py, button: "left", clickCount: 1 });
        await sleep(100);
    }

    async clickControl(state, test, what) {
        const c = state.controls.find(c => c.visible && test(c));
        if (!c) throw new Error(`no ${what} on ${state.top}`);
        await this.click(c.x + Math.floor(c.w / 2), c.y + Math.floor(c.h / 2));
        return c;
    }

    // A button by its caption, or a picture button by the start of its hint.
    async clickButton(state, caption) {
        const lower = caption.toLowerCase();
        return this.clickControl(state, c => c.kind === "button" && (c.text.toLowerCase() === lower ||
                                             (c.text === "" && c.hint.toLowerCase().startsWith(lower))),
                                 `button "${caption}"`);
    }

    async type(text) {
        for (const ch of text) {
            await this.client.Input.dispatchKeyEvent({ type: "keyDown", key: ch, text: ch });
            await this.client.Input.dispatchKeyEvent({ type: "keyUp", key: ch });
        }
        await sleep(100);
    }

    // Enter, with Alt held down around it when asked (SDL follows the Alt key's own events).
    async pressEnter(alt = false) {
        const Input = this.client.Input;
        const altKey = { key: "Alt", code: "AltLeft", windowsVirtualKeyCode: 18, modifiers: 1 };
        const key = { key: "Enter", code: "Enter", windowsVirtualKeyCode: 13, modifiers: alt ? 1 : 0 };
        if (alt) await Input.dispatchKeyEvent({ type: "rawKeyDown", ...altKey });
        await Input.dispatchKeyEvent({ type: "keyDown", ...key });
        await Input.dispatchKeyEvent({ type: "keyUp", ...key });
        if (alt) await Input.dispatchKeyEvent({ type: "keyUp", ...altKey, modifiers: 0 });
        await sleep(100);
    }

    // The canvas compared with a PNG (base64) pixel by pixel, in the page.
    async compareCanvas(pngBase64) {
        return this.evaluate(`(async () => {
            const img = new Image();
            img.src = "data:image/png;base64,${pngBase64}";
            await img.decode();
            const ref = document.createElement("canvas");
            ref.width = img.width, ref.height = img.height;
            const rc = ref.getContext("2d");
            rc.drawImage(img, 0, 0);
            const a = rc.getImageData(0, 0, ref.width, ref.height).data;
            const canvas = document.getElementById("canvas");
            const b = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
            if (a.length !== b.length) return { sizeDiffers: true };
            let differ = 0, strong = 0;
            const rows = new Set();
            for (let i = 0; i < a.length; i += 4) {
                const d = Math.max(Math.abs(a[i] - b[i]), Math.abs(a[i + 1] - b[i + 1]), Math.abs(a[i + 2] - b[i + 2]));
                if (d > 0) differ++, rows.add(Math.floor(i / 4 / ref.width));
                if (d > 64) strong++;
            }
            return { pixels: a.length / 4, differ, strong, rows: [...rows] };
        })()`);
    }

    async canvasNotBlank() {
        return this.evaluate(`(() => {
            const c = document.getElementById("canvas");
            const d = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
            let lit = 0;
            for (let i = 0; i < d.length; i += 4 * 97) lit += d[i] + d[i + 1] + d[i + 2] > 60;
            return lit > 100;
        })()`);
    }
}

async function openPage(port) {
    const target = (await CDP.List({ port })).find(t => t.type === "page");
    const client = await CDP({ port, target });
    const page = new Page(client);
    const { Page: P, Runtime, Log, Performance } = client;
    Runtime.exceptionThrown(e => page.errors.push(e.exceptionDetails.exception?.description || e.exceptionDetails.text));
    Runtime.consoleAPICalled(e => {
        if (e.type === "error") page.errors.push(e.args.map(a => a.value ?? a.description).join(" "));
    });
    // The browser's own dialogs (leaving during a mission asks) are answered yes and recorded.
    P.javascriptDialogOpening(d => {
        page.dialogs.push(d.type);
        P.handleJavaScriptDialog({ accept: true }).catch(() => {});
    });
    await P.enable();
    await Runtime.enable();
    await Log.enable();
    await Performance.enable();
    // What the game hands to the browser (new tabs, mail links, downloads) is recorded, not followed.
    await P.addScriptToEvaluateOnNewDocument({
        source: `window.__opened = [];
                 window.open = (url) => { window.__opened.push(String(url)); return { opener: null }; };
                 HTMLAnchorElement.prototype.click = function () {
                     window.__opened.push(this.download ? "download:" + this.download : this.href);
                 };`,
    });
    return page;
}

// The memory of the busiest renderer process (the game's tab) as Linux counts it, in MiB: all its
// resident pages and its private ones.
async function tabMemory(port) {
    const browser = await CDP({ port, target: (await CDP.Version({ port })).webSocketDebuggerUrl });
    try {
        const { processInfo } = await browser.SystemInfo.getProcessInfo();
        const tab = processInfo.filter(p => p.type === "renderer").sort((a, b) => b.cpuTime - a.cpuTime)[0];
        const status = fs.readFileSync(`/proc/${tab.id}/status`, "utf8");
        const kib = name => Number(new RegExp(name + ":\\s+(\\d+)").exec(status)[1]);
        return { resident: kib("VmRSS") / 1024, private: kib("RssAnon") / 1024 };
    } finally {
        await browser.close();
    }
}

module.exports = { tabMemory, root, webBuild, sleep, until, startServer, startChromium, openPage, stopAll };
