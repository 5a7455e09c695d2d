// Times the browser page in Debian's Chromium, opened from file:// as a user opens it:
// node browser_page.cjs PAGE LOADS CONVERSIONS APPLICATION (NODE_PATH names the folder of the
// test leg's npm packages). Prints two lines, median and fastest in ms: from the start of the
// navigation to the page being ready (each load in a fresh browser profile, so nothing is cached),
// and from choosing the application to the page showing its PDF (one page converting it again and
// again: the file read, the settings fetched and kept under the lock, the conversion, the PDF).
const path = require("path");
const { chromium } = require("playwright-core");

const [page, loads, conversions, application] = process.argv.slice(2);
const url = "file://" + encodeURI(path.resolve(page));

// Marks, in the page's own clock, when it became ready and when each answer was drawn.
function marks() {
  window.benchMarks = { ready: 0, chosen: [], answered: [] };
  new MutationObserver((changes) => {
    for (const c of changes) {
      if (c.attributeName === "data-ready" && !window.benchMarks.ready) window.benchMarks.ready = performance.now();
      if (c.attributeName === "data-answers") window.benchMarks.answered.push(performance.now());
    }
  }).observe(document, { subtree: true, attributes: true, attributeFilter: ["data-ready", "data-answers"] });
  document.addEventListener("change", () => window.benchMarks.chosen.push(performance.now()), true);
}

const summary = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return `${sorted[Math.floor(sorted.length / 2)].toFixed(1)} (${sorted[0].toFixed(1)})`;
};

async function main() {
  const browser = await chromium.launch({
    executablePath: "/usr/bin/chromium",
    args: ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync"],
  });
  try {
    const ready = [];
    for (let i = 0; i < Number(loads); i += 1) {
      const context = await browser.newContext();
      const tab = await context.newPage();
      await tab.addInitScript(marks);
      await tab.goto(url);
      await tab.waitForSelector("html[data-ready]");
      ready.push(await tab.evaluate(() => window.benchMarks.ready));
      await context.close();
    }
    console.log("ready " + summary(ready));

    const context = await browser.newContext();
    const tab = await context.newPage();
    await tab.addInitScript(marks);
    await tab.goto(url);
    await tab.waitForSelector("html[data-ready]");
    const took = [];
    for (let i = 0; i < Number(conversions); i += 1) {
      const before = await tab.evaluate(() => window.benchMarks.answered.length);
      await tab.setInputFiles("#choose", application);
      await tab.waitForFunction((n) => window.benchMarks.answered.length > n, before, { polling: 10 });
      took.push(await tab.evaluate(() => window.benchMarks.answered.at(-1) - window.benchMarks.chosen.at(-1)));
    }
    console.log("convert " + summary(took.slice(3)));  // the first few warm the engine up
  } finally {
    await browser.close();
  }
}

main().catch((e) => { console.error(e); process.exit(1); });
