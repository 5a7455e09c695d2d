#!/usr/bin/python3
"""Makes the two font files the converter draws rare kanji (characters beyond the BMP) from where no
installed font has them (Windows, the browser, the characters the installed Mincho lacks):

  tessvik-rare-mincho.ttf  from IPAmj Mincho (fonts-ipamj-mincho), IPA Font License v1.0: a
                           derived font under that licence, under a name of its own as it asks;
  tessvik-rare-serif.ttf   from Noto Serif CJK JP (fonts-noto-cjk), SIL Open Font License 1.1: the
                           characters the first lacks, its outlines turned into TrueType curves.

Each holds the characters beyond the BMP that the PDF's named font maps (the Adobe-Japan1 CMap
UniJIS-UTF16-H of poppler-data), one em wide, as simple glyphs without hinting, and only the tables
the converter reads (and a name table with the notices). The converter takes outlines from these
files as it takes them from the installed font, so the first file gives the same PDF as the
installed IPAmj Mincho: each outline is written as the converter rewrites it (no instructions,
nothing after the last coordinate).

Beside each font it writes its licence file (tessvik-rare-*.txt): the notice of
packaging/fonts/, the original's copyright notice and the licence's text from the font package.

Run with the system interpreter, which has python3-fonttools:
  /usr/bin/python3 tools/gen_rare_fonts.py OUTPUT_FOLDER
"""
import gzip
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_font_widths import CMAP, read_cmap  # noqa: E402

MINCHO = "/usr/share/fonts/truetype/ipamj/ipamjm.ttf"
SERIF = "/usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc"
MINCHO_FILE, SERIF_FILE = "tessvik-rare-mincho.ttf", "tessvik-rare-serif.ttf"
NOTICES = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "packaging", "fonts")
IPA_LICENSE = "/usr/share/doc/fonts-ipamj-mincho/IPA_Font_License_Agreement_v1.0.txt.gz"
NOTO_COPYRIGHT = "/usr/share/doc/fonts-noto-cjk/copyright"


def ipa_license():
    return gzip.open(IPA_LICENSE).read().decode("utf-8-sig").replace("\r\n", "\n")


def ofl_license():
    """The stand-alone SIL-1.1 paragraph of the package's machine-readable copyright file, as text."""
    paragraphs, lines = [], None
    for line in open(NOTO_COPYRIGHT, encoding="utf-8"):
        if line.rstrip("\n") == "License: SIL-1.1":
            lines = []
            paragraphs.append(lines)
        elif lines is not None and line.startswith(" "):
            lines.append("" if line.strip() == "." else line[1:].rstrip("\n"))
        else:
            lines = None
    text = max(paragraphs, key=len)
    assert len(text) > 50, "no licence text in " + NOTO_COPYRIGHT
    return "\n".join(text).strip("\n") + "\n"


def write_notice(path, notice_file, copyright, license_text):
    with open(os.path.join(NOTICES, notice_file), encoding="utf-8") as f:
        head = f.read()
    with open(path, "w", encoding="utf-8") as f:
        f.write(head + copyright + "\n\n" + license_text)


def canonical(data):
    """A simple glyph's bytes without instructions and without what follows its coordinates."""
    if not data:
        return b""
    contours = struct.unpack(">h", data[:2])[0]
    assert contours >= 0, "composite glyph"
    if contours == 0:
        return data[:10]
    at = 10 + 2 * contours
    points = struct.unpack(">H", data[at - 2:at])[0] + 1
    instructions = struct.unpack(">H", data[at:at + 2])[0]
    pos = flags_at = at + 2 + instructions
    xs = ys = p = 0
    while p < points:
        flag = data[pos]
        pos += 1
        times = 1
        if flag & 0x08:
            times += data[pos]
            pos += 1
        xs += times * (1 if flag & 0x02 else 0 if flag & 0x10 else 2)
        ys += times * (1 if flag & 0x04 else 0 if flag & 0x20 else 2)
        p += times
    end = pos + xs + ys
    assert end <= len(data)
    return data[:at] + b"\0\0" + data[flags_at:end]


def bbox(outline):
    return struct.unpack(">4h", outline[2:10]) if outline else (0, 0, 0, 0)


def sfnt(tables):
    tags = sorted(tables)
    out = struct.pack(">IHHHH", 0x00010000, len(tags), 64, 2, len(tags) * 16 - 64)
    offset = 12 + 16 * len(tags)
    body = b""
    for tag in tags:
        data = tables[tag]
        padded = data + b"\0" * (-len(data) % 4)
        out += struct.pack(">4sIII", tag.encode(), checksum(padded), offset, len(data))
        body += padded
        offset += len(padded)
    font = bytearray(out + body)
    head_at = font.index(b"\x5F\x0F\x3C\xF5") - 12
    font[head_at + 8:head_at + 12] = struct.pack(">I", (0xB1B0AFBA - checksum(bytes(font))) & 0xFFFFFFFF)
    return bytes(font)


def checksum(data):
    data += b"\0" * (-len(data) % 4)
    return sum(struct.unpack(">%dI" % (len(data) // 4), data)) & 0xFFFFFFFF


def name_table(family, notices):
    records = [(0, notices["copyright"]), (1, family), (2, "Regular"), (3, family + " 1.0"), (4, family),
               (5, "Version 1.0"), (6, family.replace(" ", "")), (13, notices["license"])]
    strings, entries = b"", b""
    for name_id, text in records:
        data = text.encode("utf-16-be")
        entries += struct.pack(">6H", 3, 1, 0x409, name_id, len(data), len(strings))
        strings += data
    return struct.pack(">3H", 0, len(records), 6 + 12 * len(records)) + entries + strings


def write_font(path, family, units_per_em, ascender, descender, glyphs, notices):
    """glyphs: [(code point or None for glyph 0, advance, outline)]."""
    glyf, loca, hmtx = b"", b"", b""
    boxes = [bbox(o) for _, _, o in glyphs if o]
    for _, advance, outline in glyphs:
        loca += struct.pack(">I", len(glyf))
        glyf += outline + b"\0" * (-len(outline) % 4)
        hmtx += struct.pack(">Hh", advance, bbox(outline)[0])
    loca += struct.pack(">I", len(glyf))
    x_min, y_min = min(b[0] for b in boxes), min(b[1] for b in boxes)
    x_max, y_max = max(b[2] for b in boxes), max(b[3] for b in boxes)
    head = struct.pack(">IIIIHHqqhhhhHHhhh", 0x00010000, 0x00010000, 0, 0x5F0F3CF5, 0x000B, units_per_em, 0, 0,
                       x_min, y_min, x_max, y_max, 0, 8, 2, 1, 0)
    hhea = struct.pack(">IhhhHhhhhhh4hhH", 0x00010000, ascender, descender, 0, max(a for _, a, _ in glyphs), x_min,
                       0, x_max, 1, 0, 0, 0, 0, 0, 0, 0, len(glyphs))
    maxp = struct.pack(">IH13H", 0x00010000, len(glyphs), 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0)
    groups = [(cp, cp, gid) for gid, (cp, _, _) in enumerate(glyphs) if cp is not None]
    cmap12 = struct.pack(">HHIII", 12, 0, 16 + 12 * len(groups), 0, len(groups))
    cmap12 += b"".join(struct.pack(">III", *g) for g in groups)
    cmap = struct.pack(">HHHHI", 0, 1, 3, 10, 12) + cmap12
    post = struct.pack(">IIhhIIIII", 0x00030000, 0, 0, 0, 0, 0, 0, 0, 0)
    tables = {"head": head, "hhea": hhea, "maxp": maxp, "hmtx": hmtx, "loca": loca, "glyf": glyf, "cmap": cmap,
              "post": post, "name": name_table(family, notices)}
    with open(path, "wb") as f:
        f.write(sfnt(tables))


def mincho_glyphs(wanted):
    from fontTools.ttLib import TTFont
    font = TTFont(MINCHO, lazy=True)
    cmap, order = font.getBestCmap(), font.getGlyphOrder()
    em = font["head"].unitsPerEm
    loca, raw = font["loca"], font.reader["glyf"]

    def glyph(name):
        gid = font.getGlyphID(name)
        return canonical(raw[loca[gid]:loca[gid + 1]])

    glyphs = [(None, font["hmtx"][order[0]][0], glyph(order[0]))]
    for cp in wanted:
        name = cmap.get(cp)
        if name is None or font["hmtx"][name][0] != em:
            continue
        outline = raw[loca[font.getGlyphID(name)]:loca[font.getGlyphID(name) + 1]]
        if outline and struct.unpack(">h", outline[:2])[0] >= 0:
            glyphs.append((cp, em, canonical(outline)))
    notices = {"copyright": font["name"].getDebugName(0),
               "license": "IPA Font License Agreement v1.0; see tessvik-rare-mincho.txt, shipped with it."}
    return em, font["hhea"].ascent, font["hhea"].descent, glyphs, notices


def serif_glyphs(wanted):
    from fontTools.pens.cu2quPen import Cu2QuPen
    from fontTools.pens.ttGlyphPen import TTGlyphPen
    from fontTools.ttLib import TTCollection
    font = next(f for f in TTCollection(SERIF, lazy=True).fonts if f["name"].getDebugName(4).endswith(" JP"))
    cmap, glyph_set, order = font.getBestCmap(), font.getGlyphSet(), font.getGlyphOrder()
    em = font["head"].unitsPerEm

    def outline(name):
        pen = TTGlyphPen(None)
        glyph_set[name].draw(Cu2QuPen(pen, max_err=1.0, reverse_direction=True))
        g = pen.glyph()
        if not g.numberOfContours:
            return b""
        g.recalcBounds(None)
        return canonical(g.compile(None))

    glyphs = [(None, font["hmtx"][order[0]][0], outline(order[0]))]
    for cp in wanted:
        name = cmap.get(cp)
        if name is not None and font["hmtx"][name][0] == em:
            glyphs.append((cp, em, outline(name)))
    notices = {"copyright": font["name"].getDebugName(0),
               "license": "SIL Open Font License 1.1; see tessvik-rare-serif.txt, shipped with it."}
    return em, font["hhea"].ascent, font["hhea"].descent, glyphs, notices


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "."
    os.makedirs(out, exist_ok=True)
    wanted = sorted(cp for cp in read_cmap(CMAP) if cp > 0xFFFF)
    em, asc, desc, glyphs, notices = mincho_glyphs(wanted)
    write_font(os.path.join(out, MINCHO_FILE), "Tessvik Rare Mincho", em, asc, desc, glyphs, notices)
    write_notice(os.path.join(out, "tessvik-rare-mincho.txt"), "tessvik-rare-mincho.txt", notices["copyright"],
                 ipa_license())
    have = {cp for cp, _, _ in glyphs}
    em, asc, desc, more, notices = serif_glyphs([cp for cp in wanted if cp not in have])
    write_font(os.path.join(out, SERIF_FILE), "Tessvik Rare Serif", em, asc, desc, more, notices)
    write_notice(os.path.join(out, "tessvik-rare-serif.txt"), "tessvik-rare-serif.txt", notices["copyright"],
                 ofl_license())
    missing = [cp for cp in wanted if cp not in have and cp not in {c for c, _, _ in more}]
    print("gen_rare_fonts: %d + %d characters; in neither font: %s" %
          (len(glyphs) - 1, len(more) - 1, " ".join("U+%X" % cp for cp in missing)))


if __name__ == "__main__":
    main()
