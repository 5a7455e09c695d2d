#!/usr/bin/python3
"""Writes converter/pelmora/heiseimin_widths.cpp: the advance widths of HeiseiMin-W3 by Unicode
code point, the characters beyond the BMP that the Unicode CMap reaches, and the font's W array
and descriptor metrics for the PDF font dictionary.

Sources (both installed by Debian packages):
  - the Adobe-Japan1 CMap UniJIS-UTF16-H from poppler-data, which maps UTF-16 codes to CIDs;
  - the HeiseiMin-W3 CID widths (DW and W) and descriptor from python3-reportlab's CID font data.

Run with the system interpreter, which has reportlab:
  /usr/bin/python3 tools/gen_font_widths.py [cmap-file] [output-file]
"""
import os
import re
import sys

CMAP = "/usr/share/poppler/cMap/Adobe-Japan1/UniJIS-UTF16-H"
OUT = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "converter", "pelmora",
                   "heiseimin_widths.cpp")


def utf16_to_cp(code: bytes) -> int:
    if len(code) == 2:
        return int.from_bytes(code, "big")
    if len(code) == 4:
        hi, lo = int.from_bytes(code[:2], "big"), int.from_bytes(code[2:], "big")
        assert 0xD800 <= hi <= 0xDBFF and 0xDC00 <= lo <= 0xDFFF, code.hex()
        return 0x10000 + ((hi - 0xD800) << 10) + (lo - 0xDC00)
    raise ValueError(code.hex())


def read_cmap(path):
    """Code point -> CID, for every code the CMap maps (cidchar, cidrange and notdefrange)."""
    text = open(path, encoding="latin-1").read()
    cids = {}
    hexes = r"<([0-9a-fA-F]+)>"
    for block in re.findall(r"begincidrange(.*?)endcidrange", text, re.S):
        for lo, hi, cid in re.findall(hexes + r"\s*" + hexes + r"\s*(\d+)", block):
            a, b = utf16_to_cp(bytes.fromhex(lo)), utf16_to_cp(bytes.fromhex(hi))
            # Ranges never cross a high surrogate, so the code points run on with the codes.
            assert len(lo) == len(hi) and (len(lo) == 4 or lo[:4] == hi[:4]), (lo, hi)
            for i, cp in enumerate(range(a, b + 1)):
                cids[cp] = int(cid) + i
    for block in re.findall(r"begincidchar(.*?)endcidchar", text, re.S):
        for code, cid in re.findall(hexes + r"\s*(\d+)", block):
            cids[utf16_to_cp(bytes.fromhex(code))] = int(cid)
    for block in re.findall(r"beginnotdefrange(.*?)endnotdefrange", text, re.S):
        for lo, hi, cid in re.findall(hexes + r"\s*" + hexes + r"\s*(\d+)", block):
            for cp in range(utf16_to_cp(bytes.fromhex(lo)), utf16_to_cp(bytes.fromhex(hi)) + 1):
                cids.setdefault(cp, int(cid))
    return cids


def expand_w(w):
    """CID -> width from a PDF W array: 'c [w1 w2 ...]' and 'cfirst clast w' entries."""
    widths, i = {}, 0
    while i < len(w):
        if isinstance(w[i + 1], (list, tuple)):
            for k, v in enumerate(w[i + 1]):
                widths[w[i] + k] = v
            i += 2
        else:
            for c in range(w[i], w[i + 1] + 1):
                widths[c] = w[i + 2]
            i += 3
    return widths


def wrap(text, width):
    """Cuts text after spaces into pieces of at most about width characters."""
    pieces, cur = [], ""
    for word in text.split(" ")[:-1]:
        if cur and len(cur) + len(word) + 1 > width:
            pieces.append(cur)
            cur = ""
        cur += word + " "
    if cur:
        pieces.append(cur)
    return pieces


def supplement(path):
    """The CMap's Adobe-Japan1 supplement: the CIDs it reaches, rare kanji included."""
    return int(re.search(r"/Supplement (\d+) def", open(path, encoding="latin-1").read()).group(1))


def table(cells, per_line):
    """The cells of a C array, per_line to a line."""
    return ["    " + " ".join(cells[i:i + per_line]) for i in range(0, len(cells), per_line)]


def pdf_array(w):
    parts = []
    for x in w:
        parts.append("[" + " ".join(map(str, x)) + "]" if isinstance(x, (list, tuple)) else str(x))
    return "[" + " ".join(parts) + "]"


def main():
    cmap = sys.argv[1] if len(sys.argv) > 1 else CMAP
    out = sys.argv[2] if len(sys.argv) > 2 else OUT
    try:
        from reportlab.pdfbase._cidfontdata import CIDFontInfo
    except ImportError:
        sys.exit("reportlab not found: run with /usr/bin/python3 (Debian package python3-reportlab)")
    font = CIDFontInfo["HeiseiMin-W3"]["DescendantFonts"][0]
    desc, dw, w = font["FontDescriptor"], font["DW"], font["W"]
    cid_width = expand_w(w)

    cids = read_cmap(cmap)
    # Only code points whose advance differs from the default need an entry; unmapped ones
    # show CID 0, which has the default width too.
    runs = []
    for cp in sorted(cids):
        width = cid_width.get(cids[cp], dw)
        if width == dw:
            continue
        if runs and runs[-1][1] == cp - 1 and runs[-1][2] == width:
            runs[-1][1] = cp
        else:
            runs.append([cp, cp, width])

    # Characters beyond the BMP that reach a glyph of the collection: the page writer draws them
    # with a font resource of their own, whose width table the generated file does not carry,
    # so they must all be one em wide.
    beyond = []
    for cp in sorted(cp for cp in cids if cp > 0xFFFF):
        if cid_width.get(cids[cp], dw) != dw:
            sys.exit("U+%X is %d wide, not %d: the font resource beyond the BMP needs a W array"
                     % (cp, cid_width[cids[cp]], dw))
        if beyond and beyond[-1][1] == cp - 1:
            beyond[-1][1] = cp
        else:
            beyond.append([cp, cp])

    bbox = " ".join(map(str, desc["FontBBox"]))
    lines = [
        "// Generated by tools/gen_font_widths.py; do not edit.",
        "// Sources: the Adobe-Japan1 CMap UniJIS-UTF16-H of poppler-data",
        "// (/usr/share/poppler/cMap/Adobe-Japan1/UniJIS-UTF16-H) and the HeiseiMin-W3 DW and W",
        "// array and descriptor of python3-reportlab's CID font data",
        "// (/usr/lib/python3/dist-packages/reportlab/pdfbase/_cidfontdata.py).",
        '#include "heiseimin_widths.h"',
        "",
        "namespace pelmora {",
        "",
        "const int kHeiseiMinDefaultWidth = %d;" % dw,
        "",
        "// Code points whose advance (1/1000 em) differs from the default, as sorted runs.",
        "const WidthRun kHeiseiMinWidthRuns[] = {",
    ]
    lines += table(["{0x%X, 0x%X, %d}," % (a, b, width) for a, b, width in runs], 4)
    lines += [
        "};",
        "const std::size_t kHeiseiMinWidthRunCount = sizeof kHeiseiMinWidthRuns / sizeof kHeiseiMinWidthRuns[0];",
        "",
        "// Code points beyond the BMP that the CMap maps to a glyph, as sorted runs; all one em wide.",
        "const CodeRun kHeiseiMinBeyondBmpRuns[] = {",
    ]
    lines += table(["{0x%X, 0x%X}," % (a, b) for a, b in beyond], 5)
    lines += [
        "};",
        "const std::size_t kHeiseiMinBeyondBmpRunCount = sizeof kHeiseiMinBeyondBmpRuns / sizeof kHeiseiMinBeyondBmpRuns[0];",
        "",
        "// The font dictionary's widths by CID, in PDF syntax.",
        "const char* const kHeiseiMinW =",
    ] + ['    "%s"' % chunk for chunk in wrap(pdf_array(w) + " ", 88)] + [
        "    ;",
        "",
        "const FontMetrics kHeiseiMinMetrics{%d, %d, %d, %d, %d, %d, %d, %d, \"%s\", %d};" % (
            desc["Ascent"], desc["Descent"], desc["CapHeight"], desc["XHeight"], desc["Flags"],
            desc["ItalicAngle"], desc["StemV"], supplement(cmap), bbox, dw),
        "",
        "}  // namespace pelmora",
        "",
    ]
    body = "\n".join(lines)
    with open(out, "w", encoding="ascii") as f:
        f.write(body)
    print("%s: %d width runs, %d runs beyond the BMP" % (out, len(runs), len(beyond)))


if __name__ == "__main__":
    main()
