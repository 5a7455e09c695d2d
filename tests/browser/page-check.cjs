// Drives the browser page (tessvik-<version>.html) in Debian's Chromium, opened from file:// as a
// user opens a saved page, through one scenario of browser_page_test.cpp:
//   node page-check.cjs PAGE OUT SCENARIO [FILE...]      (NODE_PATH: the leg's npm packages)
// It acts as a user does (files chosen and dropped, clicks, the keyboard alone) and writes what
// the page showed to OUT/observed.txt, one "name<TAB>value" a line (line breaks as \n), what it
// downloaded and its screenshots to OUT, and every request the browser made to OUT/requests.txt;
// the test that runs it judges them. It fails only when the page does not answer.
const fs = require("fs");
const path = require("path");
const { chromium } = require("playwright-core");

const [pageFile, out, scenario, ...files] = process.argv.slice(2);
const pageUrl = "file://" + encodeURI(path.resolve(pageFile));
const observed = [];
const requests = [];
const see = (name, value) => observed.push(name + "\t" + String(value).replace(/\\/g, "\\\\").replace(/\n/g, "\\n"));

async function openPage(context, { clock, without = [] } = {}) {
  const page = await context.newPage();
  // A browser that offers the page none of these (as some do to a page opened from a file).
  if (without.length) {
    await page.addInitScript((names) => {
      for (const name of names) Object.defineProperty(window, name, { get() { throw new Error("not offered"); } });
    }, without);
  }
  page.on("request", (r) => requests.push(r.url()));
  page.on("pageerror", (e) => see("pageerror", e.message));
  page.on("console", (m) => { if (m.type() === "error") see("pageerror", m.text()); });
  if (clock) await page.addInitScript((c) => { globalThis.TESSVIK_SOURCE_DATE_EPOCH = c; }, clock);
  await page.goto(pageUrl);
  await page.waitForSelector("html[data-ready]", { timeout: 20000 });
  return page;
}

// Runs the action and waits until the page has drawn the core's answer to it.
async function answered(page, action) {
  const before = await page.evaluate(() => Number(document.documentElement.dataset.answers || 0));
  await action();
  // Polled by time: a tab in the background draws no frames.
  await page.waitForFunction((n) => Number(document.documentElement.dataset.answers || 0) > n, before, { polling: 50 });
}

const choose = (page, file) => answered(page, () => page.setInputFiles("#choose", file));

// A drop of these files (and of `text`, when given, as a dragged text) onto the page.
async function drop(page, dropped, text) {
  const items = dropped.map((f) => ({ name: path.basename(f), bytes: [...fs.readFileSync(f)] }));
  await answered(page, () => page.evaluate(({ items, text }) => {
    const data = new DataTransfer();
    for (const item of items) data.items.add(new File([new Uint8Array(item.bytes)], item.name));
    if (text) data.items.add(text, "text/plain");
    document.querySelector("#drop-zone").dispatchEvent(new DragEvent("drop", { dataTransfer: data, bubbles: true }));
  }, { items, text }));
}

async function fields(page, prefix) {
  const shown = await page.evaluate(() => ({
    title: document.title,
    file: document.querySelector("#file-name").textContent,
    application: document.querySelector("#application").textContent,
    license: document.querySelector("#license").textContent,
    callsign: document.querySelector("#callsign").textContent,
    status: document.querySelector("#status").textContent,
    pdf: !document.querySelector("#pdf-links").hidden,
    pdfName: document.querySelector("#pdf-download").download,
    convertAgain: !document.querySelector("#convert-again").disabled,
    showModel: !document.querySelector("#show-model").disabled,
    lang: document.documentElement.lang,
  }));
  for (const [k, v] of Object.entries(shown)) see(prefix + "." + k, v);
  return shown;
}

async function download(page, selector, name) {
  const [file] = await Promise.all([page.waitForEvent("download"), page.click(selector)]);
  await file.saveAs(path.join(out, name));
  return file.suggestedFilename();
}

async function notice(page, prefix) {
  await page.waitForSelector("#notice[open]");
  see(prefix + ".title", await page.textContent("#notice-title"));
  // The notice's parts, one after the other, as the box shows them.
  see(prefix + ".text", await page.evaluate(() => ["#notice-text", "#notice-advice", "#notice-detail"]
    .map((id) => document.querySelector(id)).filter((p) => !p.hidden).map((p) => p.textContent).join("\n")));
  await page.keyboard.press("Enter");  // its OK has the focus
  await page.waitForSelector("#notice:not([open])", { state: "attached" });
}

// The model-table dialog: its cells' texts, one row a line.
const grid = (page) => page.evaluate(() => [...document.querySelectorAll("#model-rows tr")]
  .map((tr) => [...tr.cells].slice(1).map((td) => td.querySelector("input") ? td.querySelector("input").value : td.textContent).join("|"))
  .join("\n"));

// A row added with the navigator's Insert and typed in: number, Tab, model, Tab, comment, Enter.
async function addRow(page, unit, model, comment) {
  await answered(page, () => page.click("#navigator button:nth-child(5)"));
  await page.waitForSelector("#model-rows input");
  await page.keyboard.type(unit);
  await answered(page, () => page.keyboard.press("Tab"));
  await page.keyboard.type(model);
  await answered(page, () => page.keyboard.press("Tab"));
  await page.keyboard.type(comment);
  await answered(page, () => page.keyboard.press("Enter"));
}

async function saveModel(page) {
  await answered(page, () => page.click("#model-ok"));
  await page.waitForSelector("#model:not([open])", { state: "attached" });
}

const scenarios = {
  // Choose a file, the fields, the PDF shown, saved under the desktop's name and opened in a tab.
  async convert(browser) {
    const [example, change, rare] = files;
    const context = await browser.newContext({ locale: "en-US", acceptDownloads: true });
    const page = await openPage(context, { clock: process.env.SOURCE_DATE_EPOCH });
    await fields(page, "start");
    await choose(page, example);
    await fields(page, "example");
    see("example.download", await download(page, "#pdf-download", "example.pdf"));
    const [tab] = await Promise.all([context.waitForEvent("page"), page.click("#pdf-tab")]);
    see("example.tab", tab.url() === await page.getAttribute("#pdf-download", "href") && tab.url().startsWith("blob:"));
    await tab.close();
    await answered(page, () => page.uncheck("#pdf-beside"));
    await fields(page, "unticked");
    await answered(page, () => page.click("#convert-again"));
    await fields(page, "scratch");
    see("scratch.download", await download(page, "#pdf-download", "scratch.pdf"));
    await choose(page, change);
    await fields(page, "change");
    // Rare kanji, drawn from the fonts the page carries.
    await choose(page, rare);
    await download(page, "#pdf-download", "rare.pdf");
  },

  // Drops: one application converts at once; anything else changes nothing.
  async drop(browser) {
    const [change, other, notes] = files;
    const context = await browser.newContext({ locale: "en-US" });
    const page = await openPage(context);
    await drop(page, [change]);
    await fields(page, "one");
    await drop(page, [change, other]);
    await fields(page, "two");
    await drop(page, [notes]);
    await fields(page, "notes");
    await drop(page, [], "shinsei.zip");
    await fields(page, "text");
    await drop(page, [other]);
    await fields(page, "other");
  },

  // The error box: each file's notice, its number, message and what to do; no PDF shown after it.
  async errors(browser) {
    const context = await browser.newContext({ locale: process.env.PAGE_LOCALE || "en-US" });
    const page = await openPage(context);
    for (const [i, file] of files.entries()) {
      await page.setInputFiles("#choose", file);
      await notice(page, "box" + i);
      await fields(page, "file" + i);
    }
  },

  // The model table edited as in the dialog, saved, and printed on the next conversion.
  async model(browser) {
    const [change] = files;
    const context = await browser.newContext({ locale: "en-US", acceptDownloads: true });
    const page = await openPage(context);
    await choose(page, change);
    await answered(page, () => page.click("#show-model"));
    see("opened.license", await page.inputValue("#model-license"));
    await addRow(page, "2", "TX-SECOND", "");
    await addRow(page, "1", "TX-PAGE-1", "50W");
    see("typed.grid", await grid(page));
    // A number out of range is refused with the core's message, and the row stays as it was.
    await answered(page, () => page.click("#model-rows tr:nth-child(1) td:nth-child(2)"));
    await answered(page, () => page.keyboard.press("F2"));
    await page.keyboard.press("End");
    await page.keyboard.type("0a0000");  // the letter is not taken
    see("refused.typed", await page.inputValue("#model-rows input"));
    await page.keyboard.press("Enter");
    await notice(page, "refused");
    await answered(page, () => page.keyboard.press("Escape"));
    see("refused.grid", await grid(page));
    // Cancel forgets a change.
    await addRow(page, "3", "TX-FORGOTTEN", "");
    await answered(page, () => page.click("#navigator button:nth-child(9)"));
    see("cancelled.grid", await grid(page));
    // Delete asks first.
    await answered(page, () => page.click("#model-rows tr:nth-child(2) td:nth-child(3)"));
    await page.click("#navigator button:nth-child(6)");
    await page.waitForSelector("#question[open]");
    see("question", await page.textContent("#question-text"));
    await answered(page, () => page.click("#question-cancel"));
    see("kept.grid", await grid(page));
    await saveModel(page);
    await fields(page, "saved");
    await answered(page, () => page.click("#convert-again"));
    await download(page, "#pdf-download", "model.pdf");
    await answered(page, () => page.click("#show-model"));
    see("reopened.grid", await grid(page));
  },

  // The keyboard alone: the page's controls in order, each with a visible focus, and a model
  // table typed in and saved.
  async keyboard(browser) {
    const [change] = files;
    const context = await browser.newContext({ locale: "en-US", acceptDownloads: true });
    const page = await openPage(context);
    page.on("filechooser", (chooser) => chooser.setFiles(change));
    const focused = () => page.evaluate(() => {
      const e = document.activeElement;
      // A file box shows its focus on the label that stands for it.
      const shown = e.classList.contains("visually-hidden") ? document.querySelector(`label[for="${e.id}"]`) : e;
      const style = getComputedStyle(shown);
      return (e.id || e.tagName) + (style.outlineStyle !== "none" && parseFloat(style.outlineWidth) >= 2 ? "" : "!unseen");
    });
    const order = [];
    for (let i = 0; i < 12; i += 1) {
      await page.keyboard.press("Tab");
      order.push(await focused());
    }
    see("order.start", order.join(" "));
    await page.focus("#choose");
    await answered(page, () => page.keyboard.press("Space"));
    await fields(page, "chosen");
    const walk = [];
    await page.focus("#choose");
    for (let i = 0; i < 12; i += 1) {
      await page.keyboard.press("Tab");
      walk.push(await focused());
      if ((await page.evaluate(() => document.activeElement.id)) === "show-model") break;
    }
    see("order.chosen", walk.join(" "));
    await answered(page, () => page.keyboard.press("Enter"));
    see("dialog.focus", await focused());
    // Into the navigator: Insert is its first button that works on an empty table.
    await page.keyboard.press("Tab");
    see("dialog.next", await page.evaluate(() => document.activeElement.getAttribute("aria-label")));
    await answered(page, () => page.keyboard.press("Enter"));
    await page.keyboard.type("1");
    await answered(page, () => page.keyboard.press("Tab"));
    await page.keyboard.type("TX-KEYS");
    await answered(page, () => page.keyboard.press("Enter"));
    await answered(page, () => page.keyboard.press("ArrowRight"));
    await answered(page, () => page.keyboard.type("W"));  // typing into a cell opens its editor
    await page.keyboard.type("ith keys");
    await answered(page, () => page.keyboard.press("Enter"));
    see("dialog.grid", await grid(page));
    const toOk = [];
    for (let i = 0; i < 14 && (await page.evaluate(() => document.activeElement.id)) !== "model-ok"; i += 1) {
      await page.keyboard.press("Tab");
      toOk.push(await focused());
    }
    see("order.dialog", toOk.join(" "));
    await answered(page, () => page.keyboard.press("Enter"));
    await page.waitForSelector("#model:not([open])", { state: "attached" });
    see("closed.focus", await focused());
    await fields(page, "saved");
    await page.focus("#export");
    const [file] = await Promise.all([page.waitForEvent("download"), page.keyboard.press("Enter")]);
    await file.saveAs(path.join(out, "keyboard.ini"));
  },

  // Export, import, and a refused import that changes nothing.
  async settings(browser) {
    const [change, good, bad] = files;
    const context = await browser.newContext({ locale: "en-US", acceptDownloads: true });
    const page = await openPage(context);
    await choose(page, change);
    see("export.name", await download(page, "#export", "exported.ini"));
    await answered(page, () => page.setInputFiles("#import", good));
    await fields(page, "good");
    await download(page, "#export", "imported.ini");
    await page.setInputFiles("#import", bad);
    await notice(page, "bad");
    await download(page, "#export", "after-bad.ini");
    await answered(page, () => page.setInputFiles("#import", path.join(out, "exported.ini")));
    await download(page, "#export", "round-trip.ini");
    await fields(page, "round");
    // The next visit adds the codes the page carries to a file that lacks them.
    await answered(page, () => page.setInputFiles("#import", good));
    await page.reload();
    await page.waitForSelector("html[data-ready]");
    await download(page, "#export", "next-visit.ini");
  },

  // Two tabs save their model tables at the same moment: neither loses the other's.
  async tabs(browser) {
    const [first, second] = files;
    const context = await browser.newContext({ locale: "en-US", acceptDownloads: true });
    const a = await openPage(context);
    const b = await openPage(context);
    await choose(a, first);
    await choose(b, second);
    for (const [page, model] of [[a, "TX-TAB-A"], [b, "TX-TAB-B"]]) {
      await page.bringToFront();
      await answered(page, () => page.click("#show-model"));
      await addRow(page, "1", model, "");
    }
    await Promise.all([saveModel(a), saveModel(b)]);
    for (const [page, name] of [[a, "tab-a.pdf"], [b, "tab-b.pdf"]]) {
      await page.bringToFront();  // the browser hands no clicks to a tab behind another
      await answered(page, () => page.click("#convert-again"));
      await download(page, "#pdf-download", name);
    }
    await download(a, "#export", "tabs.ini");
  },

  // A later visit: the settings are still there, the file itself is not.
  async visits(browser) {
    const [change] = files;
    const context = await browser.newContext({ locale: "en-US" });
    const page = await openPage(context);
    await choose(page, change);
    await answered(page, () => page.click("#show-model"));
    await addRow(page, "1", "TX-KEPT", "");
    await saveModel(page);
    await page.reload();
    await page.waitForSelector("html[data-ready]");
    await fields(page, "again");
    await answered(page, () => page.click("#show-model"));
    see("again.grid", await grid(page));
  },

  // Browsers that keep less: the simple storage instead of the database, or nothing at all.
  async storage(browser) {
    const [change] = files;
    for (const [name, without] of [["simple", ["indexedDB"]], ["none", ["indexedDB", "localStorage"]]]) {
      const context = await browser.newContext({ locale: "en-US" });
      const page = await openPage(context, { without });
      see(name + ".note", await page.textContent("#storage-note"));
      see(name + ".noteShown", await page.isVisible("#storage-note"));
      await choose(page, change);
      await page.reload();
      await page.waitForSelector("html[data-ready]");
      await fields(page, name + ".again");
      await context.close();
    }
  },

  // The accessibility scan of every state the page shows, in both languages.
  async axe(browser) {
    const [change, broken] = files;
    const source = fs.readFileSync(require.resolve("axe-core/axe.min.js"), "utf8");
    for (const locale of ["en-US", "ja-JP"]) {
      const context = await browser.newContext({ locale });
      const page = await openPage(context);
      await page.evaluate(source);
      const scan = async (state) => {
        const result = await page.evaluate(async () => {
          const r = await axe.run(document, { resultTypes: ["violations"] });
          return r.violations.map((v) => v.id + ": " + v.nodes.map((n) => n.target.join(" ")).join(", "));
        });
        see(locale + "." + state, result.length ? result.join("; ") : "none");
      };
      await scan("start");
      await choose(page, change);
      await scan("converted");
      await answered(page, () => page.click("#show-model"));
      await addRow(page, "1", "TX-AXE", "comment");
      await answered(page, () => page.click("#model-rows tr:nth-child(1) td:nth-child(3)"));
      await answered(page, () => page.keyboard.press("F2"));
      await scan("model");
      await answered(page, () => page.keyboard.press("Escape"));
      await page.click("#navigator button:nth-child(6)");
      await page.waitForSelector("#question[open]");
      await scan("question");
      await answered(page, () => page.click("#question-cancel"));
      await saveModel(page);
      await page.setInputFiles("#choose", broken);
      await page.waitForSelector("#notice[open]");
      await scan("notice");
      await page.keyboard.press("Enter");
      await page.click("#licences summary");
      await page.waitForSelector("#licences pre");
      await scan("licences");
      await context.close();
    }
  },

  // Screenshots to look at: English and Japanese, a phone, a tablet and a desktop.
  async screens(browser) {
    const [change] = files;
    const sizes = { phone: { width: 390, height: 844 }, tablet: { width: 820, height: 1180 },
      desktop: { width: 1280, height: 900 } };
    for (const locale of ["en-US", "ja-JP"]) {
      for (const [size, viewport] of Object.entries(sizes)) {
        const handheld = size !== "desktop";
        const context = await browser.newContext({ locale, viewport, deviceScaleFactor: handheld ? 2 : 1,
          isMobile: handheld, hasTouch: handheld });
        const page = await openPage(context);
        await choose(page, change);
        // The browser's PDF viewer draws a moment after the frame has loaded.
        if (await page.isVisible("#pdf-frame")) await page.waitForTimeout(2000);
        const name = locale.slice(0, 2) + "-" + size;
        see(name + ".overflow", await page.evaluate(() => document.documentElement.scrollWidth > window.innerWidth));
        await page.screenshot({ path: path.join(out, name + ".png"), fullPage: true });
        await page.screenshot({ path: path.join(out, name + "-top.png") });  // as the screen shows it
        await answered(page, () => page.click("#show-model"));
        await addRow(page, "1", "TX-100", "50 W");
        await addRow(page, "2", "KV-20", "");
        await page.screenshot({ path: path.join(out, name + "-model.png") });
        const box = await page.evaluate(() => {
          const r = document.querySelector("#model").getBoundingClientRect();
          return r.left >= 0 && r.right <= window.innerWidth;
        });
        see(name + ".modelFits", box);
        await context.close();
      }
    }
  },
};

async function main() {
  fs.mkdirSync(out, { recursive: true });
  const browser = await chromium.launch({
    executablePath: "/usr/bin/chromium",
    args: ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync"],
  });
  try {
    await scenarios[scenario](browser);
  } finally {
    fs.writeFileSync(path.join(out, "observed.txt"), observed.map((l) => l + "\n").join(""));
    fs.writeFileSync(path.join(out, "requests.txt"), requests.map((l) => l + "\n").join(""));
    await browser.close();
  }
}

main().catch((e) => { console.error(e); process.exit(1); });
