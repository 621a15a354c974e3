// The browser version played in Debian's headless Chromium over the DevTools protocol: the page
// from scripts/serve-web.sh, the menu compared with the native headless render of the menu, then a
// new game to the map, a purchase in the market, a save, a reload of the page, and Load Game
// listing that save and loading it. Prints the figures it measures on the way.
//
//   node tests/web/browser_test.js       (WEB_BUILD_DIR, BUILD_DIR and CHROMIUM as for the scripts)
"use strict";
const { execFileSync } = require("child_process");
const fs = require("fs");
const path = require("path");
const { root, webBuild, until, startServer, startChromium, openPage, stopAll, tabMemory } = require("./browser");

const nativeBuild = process.env.BUILD_DIR || path.join(root, "build");
// The page's SDL_ttf is built without HarfBuzz, so the fonts' GPOS kerning is not applied there:
// a few letter pairs stand a pixel apart ("Ta" of Score Tables, "We" of New Game; 416 pixels in
// the rows of those captions when measured). Nothing else may differ.
const kMenuPixelTolerance = 0.002;   // share of the canvas whose colour may differ at all
const kMenuStrongTolerance = 0.001;  // share that may differ by more than 64 in a channel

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

async function loadToMenu(page, url) {
    const start = Date.now();
    await page.client.Page.navigate({ url });
    await page.waitForForm("MenuScreen", 60000);
    await until("the menu's picture", () => page.canvasNotBlank(), 30000);
    return Date.now() - start;
}

// The character strip's place, from the header the screen draws it by.
function characterStrip() {
    const header = fs.readFileSync(path.join(root, "src", "persistence", "character_choice.h"), "utf8");
    const value = name => Number(new RegExp(name + " = (\\d+)").exec(header)[1]);
    return { x: value("kCharacterStripX"), y: value("kCharacterStripY"), pitch: value("kCharacterPitch") };
}

function controlOf(state, kind, text) {
    return state.controls.find(c => c.visible && c.kind === kind && (text === undefined || c.text === text));
}

async function playFromMenuToMap(page) {
    let s = await page.inspect();
    await page.clickButton(s, "New Game");
    s = await page.waitForForm("ScenarioScreen");
    const grid = s.controls.find(c => c.kind === "grid" && c.rows.length > 2);
    check(grid !== undefined, "the scenario list shows the scenarios");
    const third = grid.rows[2];
    await page.click(third.x + 20, third.y + Math.floor(third.h / 2));
    await page.clickButton(await page.inspect(), "Select");

    s = await page.waitForForm("CharacterScreen");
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

    await page.waitForForm("BriefingScreen");
    await page.click(200, 200);
    return page.waitForForm("WorldMapScreen");
}

// Opens the market from the map, buys one piece of the first row on sale, and closes it again.
async function buyInTheMarket(page, map) {
    await page.clickButton(map, "Buy/Sell goods");
    let s = await page.waitForForm("MarketScreen");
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
    return { map: await page.waitForForm("WorldMapScreen"), bought: row.cells[2] };
}

// The cargo rows of the market opened from the map, which is closed again.
async function cargoInTheMarket(page, map) {
    await page.clickButton(map, "Buy/Sell goods");
    const s = await page.waitForForm("MarketScreen");
    const rows = s.controls.filter(c => c.kind === "grid")[1].rows.map(r => r.cells.join(" "));
    await page.clickButton(s, "CLOSE");
    await page.waitForForm("WorldMapScreen");
    return rows;
}

// What the page handed to the browser since the last call: new tabs, mail links, downloads.
async function handedOver(page) {
    return page.evaluate("window.__opened.splice(0)");
}

// The score submission: a mailto: link with the game's subject and body, the tables as downloads.
async function sendTheScoreMail(page) {
    await page.clickButton(await page.inspect(), "Score Tables");
    await page.clickButton(await page.waitForForm("ScoreScreen"), "Submit Your Score to the Web");
    const form = await page.waitForForm("ScoreSubmitScreen");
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
    const url = await startServer(path.join(webBuild, "site"));
    const { port } = await startChromium();
    const page = await openPage(port);

    const menuMs = await loadToMenu(page, url);
    console.log(`figure: page load to the menu: ${menuMs} ms`);
    const cmp = await page.compareCanvas(reference);
    console.log(`figure: menu against the native render: ${cmp.differ} of ${cmp.pixels} pixels differ, ` +
                `${cmp.strong} by more than 64, in ${cmp.rows.length} rows`);
    check(!cmp.sizeDiffers && cmp.differ <= kMenuPixelTolerance * cmp.pixels &&
          cmp.strong <= kMenuStrongTolerance * cmp.pixels, "the menu looks as the native one");

    const audio = () => page.evaluate("Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : ''");
    const before = await audio();
    await page.pressEnter(true);  // Alt+Enter
    const full = await until("fullscreen", () => page.evaluate("document.fullscreenElement !== null"), 3000)
                     .catch(() => false);
    await page.pressEnter(true);
    const windowed = await until("the window", () => page.evaluate("document.fullscreenElement === null"), 3000)
                         .catch(() => false);
    check(full && windowed, "Alt+Enter takes the page to fullscreen and back");
    await page.click(600, 520);  // the menu's picture, where nothing answers
    const after = await until("the sound", async () => (await audio()) === "running" && "running", 3000)
                      .catch(() => audio());
    check(before === "suspended" && after === "running",
          `the sound waits for the player's first click: ${before}, then ${after}`);

    const map = await playFromMenuToMap(page);
    check(map.top === "WorldMapScreen", "New Game leads through a scenario, a character and the briefing to the map");
    const market = await buyInTheMarket(page, map);
    await page.clickButton(market.map, "Save");
    const dialog = await page.waitForForm("SaveDialog");
    const saveName = controlOf(dialog, "edit").text;
    await page.clickButton(dialog, "Save");
    await page.waitForForm("WorldMapScreen");

    // A reload is a new start of the game: the save must come back from the browser's storage.
    // Leaving during the mission asks first, as the desktop's close button does.
    check(await page.evaluate("Module._dm_would_lose_work()") === 1, "a running mission would be lost by leaving");
    const reloadMs = await loadToMenu(page, url);
    console.log(`figure: page reload to the menu: ${reloadMs} ms`);
    check(page.dialogs.join() === "beforeunload", "the page asked before it was left during the mission");
    await page.clickButton(await page.inspect(), "Load Game");
    const open = await page.waitForForm("OpenDialog");
    const listed = open.controls.find(c => c.kind === "grid").rows.map(r => r.cells.join(" ").toLowerCase());
    check(listed.some(r => r.includes(saveName.toLowerCase())), `Load Game lists the save "${saveName}" after the reload`);
    await page.pressEnter();
    const loaded = await page.waitForForm("WorldMapScreen");
    const cargo = await cargoInTheMarket(page, loaded);
    check(cargo.some(r => r.includes(market.bought)), `the loaded game carries the ${market.bought} bought before`);

    const memory = await page.client.Performance.getMetrics();
    const heap = memory.metrics.find(m => m.name === "JSHeapUsedSize").value;
    const wasmMemory = await page.evaluate("wasmMemory.buffer.byteLength");
    const tab = await tabMemory(port);
    console.log(`figure: tab memory on the map: ${tab.resident.toFixed(0)} MiB resident, ` +
                `${tab.private.toFixed(0)} MiB private; wasm memory ${(wasmMemory / 1048576).toFixed(0)} MiB, ` +
                `JS heap ${(heap / 1048576).toFixed(1)} MiB`);

    await page.clickButton(loaded, "Exit");
    await page.clickButton(await page.waitForForm("MessageBox"), "Yes");  // quit the mission
    await page.waitForForm("MenuScreen");
    check(await page.evaluate("Module._dm_would_lose_work()") === 0, "at the menu nothing is lost by leaving");
    await handedOver(page);
    await page.clickButton(await page.inspect(), "Help");
    const help = await until("the help tab", () => handedOver(page).then(o => o.length ? o : null), 5000);
    const helpUrl = new URL(help[0], url).href;
    check(help.length === 1 && /help\/help\.htm$/i.test(helpUrl) && (await fetch(helpUrl)).ok,
          `Help opens ${help[0]} in a new tab, served beside the game`);

    // A tab the pop-up blocker refuses is said so, with what to do.
    await page.evaluate("window.open = () => null");
    await page.clickButton(await page.inspect(), "Help");
    const refused = await page.waitForForm("MessageBox", 5000);
    check(refused.top === "MessageBox", "Help refused by the pop-up blocker says so in a message box");
    await page.clickButton(refused, "OK");
    await page.waitForForm("MenuScreen");

    await sendTheScoreMail(page);

    // Exit ends the run; the page says how to play again.
    await page.clickButton(await page.waitForForm("ScoreSubmitScreen"), "BACK");
    await page.clickButton(await page.waitForForm("ScoreScreen"), "Close");
    await page.clickButton(await page.waitForForm("MenuScreen"), "Exit");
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
        stopAll();
        console.log(`${passed} passed, ${failed} failed`);
        process.exit(failed === 0 && passed > 0 ? 0 : 1);
    });
