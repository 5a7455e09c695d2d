// Runs the browser build's conversion benchmark in Debian's Chromium, as a page would run it:
// node browser_conversion.cjs CONVERSION_BENCH_WEB_JS RUNS (NODE_PATH names the folder of the
// test leg's npm packages). Prints what the program prints: median and fastest, in microseconds.
const fs = require("fs");
const os = require("os");
const path = require("path");
const { chromium } = require("playwright-core");

async function main() {
  const [program, runs] = process.argv.slice(2);
  const browser = await chromium.launch({
    executablePath: "/usr/bin/chromium",
    args: ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync"],
  });
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "tessvik-bench-"));
  try {
    const html = path.join(dir, "bench.html");
    fs.writeFileSync(html, `<!doctype html><meta charset="utf-8"><script src="${encodeURI("file://" + path.resolve(program))}"></script>`);
    const page = await browser.newPage();
    await page.goto("file://" + encodeURI(html));
    const out = await page.evaluate(async (runs) => {
      const lines = [];
      const m = await ConversionBench({ print: (l) => lines.push(l), printErr: (l) => lines.push(l) });
      m.callMain(["shinsei.zip", String(runs)]);
      return lines.join("\n");
    }, runs);
    console.log(out);
  } finally {
    await browser.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

main().catch((e) => { console.error(e); process.exit(1); });
