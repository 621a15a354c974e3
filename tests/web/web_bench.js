// Runs the benchmark page (bench/map_bench.cpp built for the browser by `scripts/build-web.sh
// bench`) in Debian's headless Chromium and prints Google Benchmark's report from the console.
//
//   node tests/web/web_bench.js [--benchmark_filter=...]
"use strict";
const path = require("path");
const { webBuild, until, startServer, startChromium, openPage, stopAll } = require("./browser");

async function main() {
    const url = await startServer(path.join(webBuild, "bench-site"));
    const { port } = await startChromium();
    const page = await openPage(port);
    const lines = [];
    page.client.Runtime.consoleAPICalled(e => lines.push(e.args.map(a => a.value ?? "").join(" ")));
    const query = process.argv.slice(2).map(a => "arg=" + encodeURIComponent(a)).join("&");
    await page.client.Page.navigate({ url: url + (query ? "?" + query : "") });
    await until("the end of the benchmarks", async () =>
        (await page.evaluate('document.getElementById("status").textContent')).includes("ended"), 600000, 500);
    console.log(lines.join("\n"));
    if (page.errors.length) throw new Error(page.errors.join("; "));
}

main()
    .catch(e => {
        console.error(e.stack || e);
        process.exitCode = 1;
    })
    .finally(stopAll);
