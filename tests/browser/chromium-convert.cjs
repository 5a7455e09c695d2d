// Converts the cases of a folder with the browser build's library in Debian's Chromium, the way a
// page does it: node chromium-convert.cjs TESSVIK_WASM_JS CASES_FOLDER (NODE_PATH names the
// folder of the leg's npm packages, tests/browser/install-npm.sh).
// Each subfolder of CASES_FOLDER holds Tessvik.ini, JichitaiCode.txt, the input and "input", its
// name; the conversion leaves there "out" (standard output), the PDF if one was made, and the
// settings file rewritten. All cases run in one module, one after the other, as in a page that
// converts one file after another, with the rare-kanji fonts of fonts/ beside the library handed
// in first; SOURCE_DATE_EPOCH fixes the PDF's clock.
const fs = require("fs");
const path = require("path");
const { chromium } = require("playwright-core");

async function main() {
  const [library, folder] = process.argv.slice(2);
  const browser = await chromium.launch({
    executablePath: "/usr/bin/chromium",
    args: ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync"],
  });
  try {
    const page = await browser.newPage();
    const requests = [];
    page.on("request", (r) => requests.push(r.url()));
    page.on("pageerror", (e) => console.error("page error:", e.message));
    // A page of nothing but the library, opened from file:// as a user opens a saved page.
    const html = path.join(folder, "page.html");
    fs.writeFileSync(html, `<!doctype html><meta charset="utf-8"><script src="${encodeURI("file://" + path.resolve(library))}"></script>`);
    await page.goto("file://" + encodeURI(path.resolve(html)));
    const fonts = {};
    for (const f of ["tessvik-rare-mincho.ttf", "tessvik-rare-serif.ttf"])
      fonts[f] = fs.readFileSync(path.join(path.dirname(library), "fonts", f)).toString("base64");
    const ready = await page.evaluate(async ({ clock, fonts }) => {
      window.lines = { out: [], err: [] };
      const m = await TessvikWasm({
        preRun: [(m) => { m.ENV.SOURCE_DATE_EPOCH = clock; }],
        print: (line) => window.lines.out.push(line),
        printErr: (line) => window.lines.err.push(line),
      });
      m.FS.mkdir("/fonts");
      for (const [f, b64] of Object.entries(fonts))
        m.FS.writeFile("/fonts/" + f, Uint8Array.from(atob(b64), (c) => c.charCodeAt(0)));
      window.tessvik = m;
      return m.ccall("tessvik_use_rare_fonts", "number", ["string", "string"],
        ["/fonts/tessvik-rare-mincho.ttf", "/fonts/tessvik-rare-serif.ttf"]);
    }, { clock: process.env.SOURCE_DATE_EPOCH || "", fonts });
    if (!ready) throw new Error("the library did not take the rare-kanji fonts");

    const cases = fs.readdirSync(folder).filter((n) => fs.statSync(path.join(folder, n)).isDirectory()).sort();
    for (const name of cases) {
      const dir = path.join(folder, name);
      const input = fs.readFileSync(path.join(dir, "input"), "utf8");
      const files = {};
      for (const f of ["Tessvik.ini", "JichitaiCode.txt", input])
        files[f] = fs.readFileSync(path.join(dir, f)).toString("base64");
      const result = await page.evaluate(({ name, input, files }) => {
        const m = window.tessvik;
        const bytes = (b64) => Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
        const base64 = (u8) => { let s = ""; for (const b of u8) s += String.fromCharCode(b); return btoa(s); };
        const dir = "/" + name;
        m.FS.mkdir(dir);
        m.FS.chdir(dir);
        for (const [f, b64] of Object.entries(files)) m.FS.writeFile(f, bytes(b64));
        window.lines = { out: [], err: [] };
        const ok = m.ccall("tessvik_load_settings", "number", [], []) &&
          m.ccall("tessvik_convert", "number", ["string", "string"], [input, ""]) &&
          m.ccall("tessvik_save_settings", "number", [], []);
        const pdfName = input.replace(/\.[^.]*$/, "") + ".pdf";
        const read = (f) => { try { return base64(m.FS.readFile(f)); } catch (e) { return null; } };
        return { ok, out: window.lines.out, err: window.lines.err, pdfName, pdf: read(pdfName), ini: read("Tessvik.ini") };
      }, { name, input, files });
      if (!result.ok) console.error(`${name}: the run ended early: ${result.err.join("\n")}`);
      fs.writeFileSync(path.join(dir, "out"), result.out.map((l) => l + "\n").join(""));
      if (result.pdf !== null) fs.writeFileSync(path.join(dir, result.pdfName), Buffer.from(result.pdf, "base64"));
      if (result.ini !== null) fs.writeFileSync(path.join(dir, "Tessvik.ini"), Buffer.from(result.ini, "base64"));
    }
    // The page and its library are all it ever asked for.
    const others = requests.filter((u) => !u.startsWith("file://"));
    if (others.length) {
      console.error("requests beyond the page's own files: " + others.join(" "));
      process.exitCode = 1;
    }
  } finally {
    await browser.close();
  }
}

main().catch((e) => { console.error(e); process.exit(1); });
