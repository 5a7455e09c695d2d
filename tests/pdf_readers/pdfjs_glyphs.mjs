// What pdf.js draws of a PDF, page by page, each page ended by a line of a form feed:
//   node pdfjs_glyphs.mjs PDFJS_DIR FILE.pdf
// "outline N" for each glyph it fills from an outline of N path commands, which it does only for
// glyphs of an embedded font (a named font goes to the system's through the canvas's own text
// drawing: "text" lines), and "item X Y TEXT" for each piece of text it reads, X and Y the
// baseline's start in points from the page's top-left corner. pdf.js draws onto a canvas that
// only records; fonts are turned into outlines rather than handed to the browser's font loader.
import { open } from "./pdfjs_node.mjs";

globalThis.Path2D = class Path2D {
    constructor(from) {
        this.commands = from?.commands ?? 0;
    }
    addPath(p) {
        this.commands += p?.commands ?? 0;
    }
};
for (const m of ["moveTo", "lineTo", "bezierCurveTo", "quadraticCurveTo", "closePath", "rect"])
    Path2D.prototype[m] = function () {
        ++this.commands;
    };

// A 2D context that keeps what the glyphs leave and ignores everything else.
function recordingContext(events) {
    const target = {
        canvas: { width: 1000, height: 1000, style: {}, getContext: () => proxy },
        getTransform: () => new DOMMatrix(),
        measureText: () => ({ width: 10 }),
        createImageData: (w, h) => ({ width: w, height: h, data: new Uint8ClampedArray(w * h * 4) }),
        getImageData: (x, y, w, h) => ({ width: w, height: h, data: new Uint8ClampedArray(w * h * 4) }),
        fill: (p) => {
            if (p instanceof Path2D) events.push(`outline ${p.commands}`);
        },
        fillText: () => events.push("text"),
    };
    const proxy = new Proxy(target, {
        get: (t, k) => (k in t ? t[k] : typeof k === "string" && /^[a-z]/.test(k) ? () => {} : undefined),
        set: (t, k, v) => ((t[k] = v), true),
    });
    return proxy;
}

// The scratch canvases pdf.js asks for (to test how it renders text) record nothing.
class ScratchCanvases {
    create(width, height) {
        const canvas = { width, height, getContext: () => recordingContext([]) };
        return { canvas, context: canvas.getContext() };
    }
    reset(pair, width, height) {
        pair.canvas.width = width;
        pair.canvas.height = height;
    }
    destroy() {}
}

const { doc } = await open(...process.argv.slice(2), { disableFontFace: true, CanvasFactory: ScratchCanvases });
let out = "";
for (let p = 1; p <= doc.numPages; ++p) {
    const page = await doc.getPage(p);
    const viewport = page.getViewport({ scale: 1 });
    const events = [];
    await page.render({ canvasContext: recordingContext(events), viewport }).promise;
    for (const item of (await page.getTextContent()).items)
        if (item.str) events.push(`item ${item.transform[4]} ${viewport.height - item.transform[5]} ${item.str}`);
    for (const event of events) out += event + "\n";
    out += "\f\n";
}
process.stdout.write(out);
