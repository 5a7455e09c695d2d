// pdf.js as Firefox ships it, loaded into Node.js for the tests (pdfjs_text.mjs, pdfjs_glyphs.mjs).
// PDFJS_DIR holds chrome/pdfjs/content/build/pdf.mjs, pdf.worker.mjs and web/cmaps/, taken out of
// firefox-esr's omni.ja. That copy is written for Firefox's own engine, newer than the Node.js of
// the distribution; the few newer built-ins it meets are supplied here, all standard and none of
// them about fonts or text. The CMaps are read from disk: nothing is fetched.
import { readFile } from "node:fs/promises";
import path from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

if (!Promise.withResolvers) {
    Promise.withResolvers = () => {
        let resolve, reject;
        const promise = new Promise((yes, no) => ((resolve = yes), (reject = no)));
        return { promise, resolve, reject };
    };
}
if (!Promise.try) Promise.try = (fn, ...args) => new Promise((resolve) => resolve(fn(...args)));
// Only the drawing code keeps coordinates in these; text extraction never reads them back.
globalThis.Float16Array ??= Float32Array;
globalThis.DOMMatrix ??= class DOMMatrix {
    constructor([a, b, c, d, e, f] = [1, 0, 0, 1, 0, 0]) {
        Object.assign(this, { a, b, c, d, e, f });
    }
};
Map.prototype.getOrInsertComputed ??= function (key, make) {
    if (!this.has(key)) this.set(key, make(key));
    return this.get(key);
};
WeakMap.prototype.getOrInsertComputed ??= Map.prototype.getOrInsertComputed;
Map.prototype.getOrInsert ??= function (key, value) {
    if (!this.has(key)) this.set(key, value);
    return this.get(key);
};
ArrayBuffer.prototype.transferToFixedLength ??= function (length = this.byteLength) {
    const copy = new ArrayBuffer(length);
    new Uint8Array(copy).set(new Uint8Array(this, 0, Math.min(length, this.byteLength)));
    return copy;
};
Math.sumPrecise ??= (values) => {
    let sum = 0;
    for (const v of values) sum += v;
    return sum;
};
const bytesOf = (a) => Buffer.from(a.buffer, a.byteOffset, a.byteLength);
Uint8Array.prototype.toHex ??= function () {
    return bytesOf(this).toString("hex");
};
Uint8Array.prototype.toBase64 ??= function () {
    return bytesOf(this).toString("base64");
};
Uint8Array.fromHex ??= (s) => new Uint8Array(Buffer.from(s, "hex"));
Uint8Array.fromBase64 ??= (s) => new Uint8Array(Buffer.from(s, "base64"));

// pdf.js asks for its CMaps by URL; only files under its own folder are served.
globalThis.fetch = async (url) => {
    const file = fileURLToPath(String(url));
    const bytes = new Uint8Array(await readFile(file));
    return { ok: true, statusText: "OK", bytes: async () => bytes, arrayBuffer: async () => bytes.buffer };
};


// pdf.js itself, and a document opened with the given options added.
export async function open(pdfjsDir, pdfFile, options = {}) {
    const content = path.resolve(pdfjsDir, "chrome/pdfjs/content");
    // Without a worker thread, pdf.js runs its worker's code in this thread from this global.
    globalThis.pdfjsWorker = await import(pathToFileURL(path.join(content, "build/pdf.worker.mjs")));
    const pdfjs = await import(pathToFileURL(path.join(content, "build/pdf.mjs")));
    const doc = await pdfjs.getDocument({
        data: new Uint8Array(await readFile(pdfFile)),
        cMapUrl: pathToFileURL(path.join(content, "web/cmaps") + "/").href,
        cMapPacked: true,
        verbosity: 0,
        ...options,
    }).promise;
    return { pdfjs, doc };
}
