// The browser version played in Debian's headless Chromium over the DevTools protocol: the page
// from scripts/serve-web.sh, the menu compared with the native headless render of the menu, then a
// new game to the map, a purchase in the market, a save, a reload of the page, and Load Game
// listing that save and loading it. Prints the figures it measures on the way.
//
//   node tests/web/browser_test.js       (WEB_BUILD_DIR, BUILD_DIR and CHROMIUM as for the scripts)
"use strict";
const CDP = require("chrome-remote-interface");
const { spawn, execFileSync } = require("child_process");
const fs = require("fs");
const net = require("net");
const os = require("os");
const path = require("path");

const root = path.resolve(__dirname, "../..");
const webBuild = process.env.WEB_BUILD_DIR || path.join(root, "build-web");
const nativeBuild = process.env.BUILD_DIR || path.join(root, "build");
const chromiumPath = process.env.CHROMIUM || "chromium";
const kCanvasWidth = 800, kCanvasHeight = 600;
// Font hinting differs a little between the desktop's FreeType (with HarfBuzz shaping) and the
// page's (without): glyph edges may differ, nothing else. Measured: see the figures printed.
const kMenuPixelTolerance = 0.02;    // share of the canvas whose colour may differ at all
const kMenuStrongTolerance = 0.005;  // share that may differ by more than 64 in a channel

const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));
const children = [];
let passed = 0, failed = 0;

function check(ok, what) {
    if (ok) {
        passed++;
        console.log("ok     " + what);
    } else {
        failed++;
        console.log("FAILED " + what);
    }
    return ok;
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

// The menu as the native game draws it headless, from the shell tests' own screenshot.
function nativeMenuPicture() {
    const exe = path.join(nativeBuild, "test_shell_ui");
    execFileSync(exe, ["--gtest_filter=ShellScreens.MenuShowsItsPicturesVersionAndCommands"], {
        cwd: nativeBuild,
        env: { ...process.env, SDL_VIDEODRIVER: "dummy", SDL_AUDIODRIVER: "dummy" },
        stdio: "ignore",
    });
    return fs.readFileSync(path.join(nativeBuild, "test-output", "shell_0_menu.png")).toString("base64");
}

async function startServer() {
    const port = await freePort();
    const server = spawn(path.join(root, "scripts", "serve-web.sh"), [String(port)], {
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
        this.opened = [];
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

    async waitForForm(name, timeoutMs = 30000) {
        try {
            return await until("the form " + name, async () => {
                const s = await this.inspect();
                return s.top === name ? s : null;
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

    async pressEnter() {
        const key = { key: "Enter", code: "Enter", windowsVirtualKeyCode: 13 };
        await this.client.Input.dispatchKeyEvent({ type: "keyDown", ...key });
        await this.client.Input.dispatchKeyEvent({ type: "keyUp", ...key });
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
            for (let i = 0; i < a.length; i += 4) {
                const d = Math.max(Math.abs(a[i] - b[i]), Math.abs(a[i + 1] - b[i + 1]), Math.abs(a[i + 2] - b[i + 2]));
                if (d > 0) differ++;
                if (d > 64) strong++;
            }
            return { pixels: a.length / 4, differ, strong };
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

async function loadToMenu(page, url) {
    const start = Date.now();
    await page.client.Page.navigate({ url });
    await page.waitForForm("TF_MENI", 60000);
    await until("the menu's picture", () => page.canvasNotBlank(), 30000);
    return Date.now() - start;
}

// The character strip's place, from the header the screen draws it by.
function characterStrip() {
    const header = fs.readFileSync(path.join(root, "src", "shell", "character_choice.h"), "utf8");
    const value = name => Number(new RegExp(name + " = (\\d+)").exec(header)[1]);
    return { x: value("kCharacterStripX"), y: value("kCharacterStripY"), pitch: value("kCharacterPitch") };
}

function controlOf(state, kind, text) {
    return state.controls.find(c => c.visible && c.kind === kind && (text === undefined || c.text === text));
}

async function playFromMenuToMap(page) {
    let s = await page.inspect();
    await page.clickButton(s, "New Game");
    s = await page.waitForForm("TF_SCEN");
    const grid = s.controls.find(c => c.kind === "grid" && c.rows.length > 2);
    check(grid !== undefined, "the scenario list shows the scenarios");
    const third = grid.rows[2];
    await page.click(third.x + 20, third.y + Math.floor(third.h / 2));
    await page.clickButton(await page.inspect(), "Select");

    s = await page.waitForForm("TF_igrac");
    const strip = characterStrip();
    await page.click(strip.x + 10 + strip.pitch + 50, strip.y + 50);  // the second character
    const [name, agency] = s.controls.filter(c => c.kind === "edit");
    await page.click(name.x + 20, name.y + 10);
    await page.type("Ann Marlow");
    await page.click(agency.x + 20, agency.y + 10);
    await page.type("Northwind");
    s = await page.inspect();
    const typed = s.controls.filter(c => c.kind === "edit").map(c => c.text);
    check(typed[0] === "Ann Marlow" && typed[1] === "Northwind", "the name fields take typed text: " + typed.join(" / "));
    await page.clickButton(s, "Confirm");

    await page.waitForForm("TF_misija");
    await page.click(200, 200);
    return page.waitForForm("Tf_mapa");
}

// Opens the market from the map, buys one piece of the first row on sale, and closes it again.
async function buyInTheMarket(page, map) {
    await page.clickButton(map, "Buy/Sell goods");
    let s = await page.waitForForm("TF_BUY");
    // The first row of the view it opens in that BUY takes.
    let row;
    for (row of s.controls.filter(c => c.kind === "grid")[0].rows.filter(r => r.shown)) {
        await page.click(row.x + 30, row.y + Math.floor(row.h / 2));
        s = await page.inspect();
        if (controlOf(s, "button", "BUY").enabled) break;
    }
    await page.clickButton(s, "BUY");
    s = await page.inspect();
    const cargo = s.controls.filter(c => c.kind === "grid")[1];
    const bought = row.cells.filter(t => t !== "").slice(0, 2).join(" ");
    check(cargo.rows.some(r => r.cells.join(" ").includes(row.cells[1])),
          `the market sells a piece of ${bought}, which shows in the cargo`);
    await page.clickButton(s, "CLOSE");
    return { map: await page.waitForForm("Tf_mapa"), bought: row.cells[2] };
}

// The cargo rows of the market opened from the map, which is closed again.
async function cargoInTheMarket(page, map) {
    await page.clickButton(map, "Buy/Sell goods");
    const s = await page.waitForForm("TF_BUY");
    const rows = s.controls.filter(c => c.kind === "grid")[1].rows.map(r => r.cells.join(" "));
    await page.clickButton(s, "CLOSE");
    await page.waitForForm("Tf_mapa");
    return rows;
}

// What the page handed to the browser since the last call: new tabs, mail links, downloads.
async function handedOver(page) {
    return page.evaluate("window.__opened.splice(0)");
}

// The score submission: a mailto: link with the game's subject and body, the tables as downloads.
async function sendTheScoreMail(page) {
    await page.clickButton(await page.inspect(), "Score Tables");
    await page.clickButton(await page.waitForForm("TF_SKOR"), "Submit Your Score to the Web");
    const form = await page.waitForForm("TFSUBMIT");
    const nick = form.controls.find(c => c.kind === "edit");
    await page.click(nick.x + 20, nick.y + 10);
    await page.type("Tester");
    await handedOver(page);
    await page.clickButton(await page.inspect(), "SEND (VIA E-MAIL)");
    const handed = await until("the mail link", () => handedOver(page).then(o => o.some(u => u.startsWith("mailto:")) ? o : null), 5000);
    const mail = new URL(handed.find(u => u.startsWith("mailto:")));
    const header = fs.readFileSync(path.join(root, "src", "persistence", "score_mail.h"), "utf8");
    const subject = /kScoreMailSubject = "([^"]*)"/.exec(header)[1];
    const downloads = handed.filter(u => u.startsWith("download:")).map(u => u.slice(9));
    check(mail.searchParams.get("subject") === subject && mail.searchParams.get("body").includes("NICK NAME:Tester"),
          `the score mail is a mailto: link with the subject "${subject}" and the body`);
    check(downloads.length > 0 && downloads.every(n => /^SK\d+\.OBJ$/i.test(n)) &&
          mail.searchParams.get("body").includes(downloads[0]),
          `the score tables are offered as downloads (${downloads.length}) and the body names them`);
}

async function main() {
    const reference = nativeMenuPicture();
    const url = await startServer();
    const { port } = await startChromium();
    const page = await openPage(port);

    const menuMs = await loadToMenu(page, url);
    console.log(`figure: page load to the menu: ${menuMs} ms`);
    const cmp = await page.compareCanvas(reference);
    console.log(`figure: menu against the native render: ${cmp.differ} of ${cmp.pixels} pixels differ, ` +
                `${cmp.strong} by more than 64`);
    check(!cmp.sizeDiffers && cmp.differ <= kMenuPixelTolerance * cmp.pixels &&
          cmp.strong <= kMenuStrongTolerance * cmp.pixels, "the menu looks as the native one");

    const map = await playFromMenuToMap(page);
    check(map.top === "Tf_mapa", "New Game leads through a scenario, a character and the briefing to the map");
    const market = await buyInTheMarket(page, map);
    await page.clickButton(market.map, "Save");
    const dialog = await page.waitForForm("SaveDialog");
    const saveName = controlOf(dialog, "edit").text;
    await page.clickButton(dialog, "Save");
    await page.waitForForm("Tf_mapa");

    // A reload is a new start of the game: the save must come back from the browser's storage.
    const reloadMs = await loadToMenu(page, url);
    console.log(`figure: page reload to the menu: ${reloadMs} ms`);
    await page.clickButton(await page.inspect(), "Load Game");
    const open = await page.waitForForm("OpenDialog");
    const listed = open.controls.find(c => c.kind === "grid").rows.map(r => r.cells.join(" ").toLowerCase());
    check(listed.some(r => r.includes(saveName.toLowerCase())), `Load Game lists the save "${saveName}" after the reload`);
    await page.pressEnter();
    const loaded = await page.waitForForm("Tf_mapa");
    const cargo = await cargoInTheMarket(page, loaded);
    check(cargo.some(r => r.includes(market.bought)), `the loaded game carries the ${market.bought} bought before`);

    const memory = await page.client.Performance.getMetrics();
    const heap = memory.metrics.find(m => m.name === "JSHeapUsedSize").value;
    const wasmMemory = await page.evaluate("wasmMemory.buffer.byteLength");
    console.log(`figure: tab memory: JS heap ${(heap / 1048576).toFixed(1)} MiB, wasm memory ` +
                `${(wasmMemory / 1048576).toFixed(1)} MiB`);

    await page.clickButton(loaded, "Exit");
    await page.clickButton(await page.waitForForm("MessageBox"), "Yes");  // quit the mission
    await page.waitForForm("TF_MENI");
    await handedOver(page);
    await page.clickButton(await page.inspect(), "Help");
    const help = await until("the help tab", () => handedOver(page).then(o => o.length ? o : null), 5000);
    const helpUrl = new URL(help[0], url).href;
    check(help.length === 1 && /help\/help\.htm$/i.test(helpUrl) && (await fetch(helpUrl)).ok,
          `Help opens ${help[0]} in a new tab, served beside the game`);

    await sendTheScoreMail(page);

    // Exit ends the run; the page says how to play again.
    await page.clickButton(await page.waitForForm("TFSUBMIT"), "BACK");
    await page.clickButton(await page.waitForForm("TF_SKOR"), "Close");
    await page.clickButton(await page.waitForForm("TF_MENI"), "Exit");
    const status = await until("the end of the run", async () => {
        const text = await page.evaluate('document.getElementById("status").textContent');
        return text.includes("ended") ? text : null;
    }, 10000);
    check(true, `Exit ends the run: "${status}"`);
    check(page.errors.length === 0, "no error on the page" + (page.errors.length ? ": " + page.errors.join("; ") : ""));
}

main()
    .catch(e => {
        failed++;
        console.log("FAILED " + (e.stack || e));
    })
    .finally(() => {
        for (const c of children) {
            try {
                process.kill(-c.pid);
            } catch {}
        }
        console.log(`${passed} passed, ${failed} failed`);
        process.exit(failed === 0 && passed > 0 ? 0 : 1);
    });
