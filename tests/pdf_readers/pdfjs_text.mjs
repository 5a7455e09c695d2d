// Prints the text pdf.js reads from each page of a PDF, pages ended by a form feed:
//   node pdfjs_text.mjs PDFJS_DIR FILE.pdf
// (pdfjs_node.mjs says what PDFJS_DIR holds.)
import { open } from "./pdfjs_node.mjs";

const { doc } = await open(...process.argv.slice(2));
let out = "";
for (let p = 1; p <= doc.numPages; ++p) {
    const page = await doc.getPage(p);
    for (const item of (await page.getTextContent()).items) out += item.str + (item.hasEOL ? "\n" : "");
    out += "\f";
}
process.stdout.write(out);
