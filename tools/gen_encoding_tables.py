#!/usr/bin/env python3
"""Writes the browser build's encoding tables: tools/gen_encoding_tables.py OUTPUT.cpp

The browser's C library has no iconv of use (no CP932, no EUC-JP), so the wasm build decodes with
tables of its own (common/encoding_wasm.cpp). They are read off the C library's iconv on the build
machine, code by code, so that the wasm build takes and refuses exactly the bytes the Linux build
does and turns them into the same characters.

A stateless encoding becomes a tree of byte tables: an entry is a character, "invalid", or the
table of the next byte (a lead byte). ISO-2022-JP is stateful; it keeps its rules in the decoder
and takes its two-byte set from EUC-JP's tables. Each encoding's tables are compressed with zlib,
which the program links anyway, and unpacked on first use.
"""
import ctypes
import ctypes.util
import struct
import sys
import zlib

libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)
libc.iconv_open.restype = ctypes.c_void_p
libc.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
libc.iconv.restype = ctypes.c_size_t
libc.iconv.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(ctypes.c_size_t),
                       ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(ctypes.c_size_t)]
libc.iconv_close.argtypes = [ctypes.c_void_p]
FAILED = ctypes.c_size_t(-1).value
EILSEQ, EINVAL = 84, 22

INVALID = 0xFFFF
NEXT = 0xD800  # NEXT + k: the next byte is looked up in table k (no decoder yields a lone surrogate)

# The encodings the browser build reads, the names it knows them by (each checked against iconv
# below) and how their tables are made. CP932 is also the settings file's other encoding.
ENCODINGS = [
    ("CP932", ["CP932", "MS932", "WINDOWS-31J"], "tree"),
    ("EUC-JP", ["EUC-JP", "EUCJP", "UJIS"], "tree"),
    ("ISO-2022-JP", ["ISO-2022-JP", "CSISO2022JP"], "iso2022jp"),
    ("EUC-KR", ["EUC-KR", "EUCKR"], "tree"),
    ("GB2312", ["GB2312", "EUC-CN", "EUCCN"], "tree"),
    ("GBK", ["GBK", "CP936"], "tree"),
    ("BIG5", ["BIG5", "BIG-5", "CP950"], "tree"),
    ("US-ASCII", ["US-ASCII", "ASCII", "ANSI_X3.4-1968"], "tree"),
    ("ISO-8859-1", ["ISO-8859-1", "LATIN1", "ISO8859-1"], "tree"),
    ("ISO-8859-2", ["ISO-8859-2", "LATIN2", "ISO8859-2"], "tree"),
    ("ISO-8859-5", ["ISO-8859-5", "CYRILLIC", "ISO8859-5"], "tree"),
    ("ISO-8859-7", ["ISO-8859-7", "GREEK", "ISO8859-7"], "tree"),
    ("ISO-8859-15", ["ISO-8859-15", "LATIN-9", "ISO8859-15"], "tree"),
    ("CP1250", ["CP1250", "WINDOWS-1250"], "tree"),
    ("CP1251", ["CP1251", "WINDOWS-1251"], "tree"),
    ("CP1252", ["CP1252", "WINDOWS-1252"], "tree"),
    ("KOI8-R", ["KOI8-R"], "tree"),
    ("UTF-8", ["UTF-8", "UTF8"], "utf8"),
]


def decode(name, data):
    """(status, characters): status "ok", "invalid" or "incomplete", as iconv ends on the bytes."""
    cd = libc.iconv_open(b"UTF-32LE", name.encode())
    if cd == ctypes.c_void_p(-1).value or cd is None:
        raise SystemExit(f"iconv does not know {name}")
    try:
        inb = ctypes.create_string_buffer(data, len(data))
        outb = ctypes.create_string_buffer(4 * len(data) + 64)
        ip, il = ctypes.c_char_p(ctypes.addressof(inb)), ctypes.c_size_t(len(data))
        op, ol = ctypes.c_char_p(ctypes.addressof(outb)), ctypes.c_size_t(len(outb))
        if libc.iconv(cd, ctypes.byref(ip), ctypes.byref(il), ctypes.byref(op), ctypes.byref(ol)) == FAILED:
            return ("incomplete" if ctypes.get_errno() == EINVAL else "invalid"), None
        libc.iconv(cd, None, None, ctypes.byref(op), ctypes.byref(ol))
        return "ok", [c for c in struct.unpack(f"<{(len(outb) - ol.value) // 4}I", outb.raw[:len(outb) - ol.value])]
    finally:
        libc.iconv_close(cd)


def known(name):
    cd = libc.iconv_open(b"UTF-8", name.encode())
    if cd == ctypes.c_void_p(-1).value or cd is None:
        return False
    libc.iconv_close(cd)
    return True


def character(name, data, chars):
    if len(chars) != 1 or chars[0] > 0xFFFF or NEXT <= chars[0] < 0xE000 or chars[0] == INVALID:
        raise SystemExit(f"{name}: {data.hex()} gives {chars}, which the tables cannot hold")
    return chars[0]


def tree(name, prefix=b"", tables=None):
    """The byte tables of a stateless encoding, as iconv reads each sequence; returns the index
    of the table for the byte after `prefix`."""
    tables = [] if tables is None else tables
    index = len(tables)
    tables.append(None)
    entries = {}
    for b in range(256):
        data = prefix + bytes([b])
        status, chars = decode(name, data)
        if status == "ok":
            entries[b] = character(name, data, chars)
        elif status == "incomplete":
            entries[b] = NEXT + tree(name, data, tables)
    tables[index] = entries
    return index


def pack(tables):
    """Each table as [first byte, last byte, entries...]; the blob opens with the tables' offsets."""
    words, offsets = [], []
    for entries in tables:
        offsets.append(len(tables) + 1 + len(words))
        if not entries:
            words += [1, 0]
            continue
        lo, hi = min(entries), max(entries)
        words += [lo, hi] + [entries.get(b, INVALID) for b in range(lo, hi + 1)]
    blob = [len(tables)] + offsets + words
    if max(blob) > 0xFFFF or len(tables) >= 0x800:
        raise SystemExit("tables too large for 16-bit offsets")
    return blob


def check_iso2022jp(name, euc_tables):
    """ISO-2022-JP reads its two-byte set (after either of its JIS X 0208 escapes) as EUC-JP reads
    the same codes with the high bits set; the decoder takes EUC-JP's tables for it."""
    root = euc_tables[0]
    for first in range(0x21, 0x7F):
        row = euc_tables[root[first | 0x80] - NEXT] if root.get(first | 0x80, 0) >= NEXT else {}
        for second in range(0x21, 0x7F):
            euc = row.get(second | 0x80)
            for escape in (b"\x1b$B", b"\x1b$@"):
                data = escape + bytes([first, second])
                status, chars = decode(name, data)
                ours = [euc] if euc is not None and not NEXT <= euc < 0xE000 else None
                if (status == "ok") != (ours is not None) or (ours is not None and chars != ours):
                    raise SystemExit(f"{name}: {data.hex()} is not EUC-JP's; the decoder needs a table of its own")


def packed(blob):
    """Deltas of the 16-bit words, low bytes first and then high bytes, through zlib: about half of
    the words' size, as neighbouring codes mostly lie close together."""
    deltas = [blob[0]] + [(blob[i] - blob[i - 1]) & 0xFFFF for i in range(1, len(blob))]
    return zlib.compress(bytes(d & 0xFF for d in deltas) + bytes(d >> 8 for d in deltas), 9)


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__.splitlines()[0])
    out = ["// Generated by tools/gen_encoding_tables.py from the C library's iconv; do not edit.",
           '#include "encoding_tables.h"', "", "namespace encoding {", "", "namespace {", ""]
    entries = []
    trees = {}
    for i, (key, names, kind) in enumerate(ENCODINGS):
        names = [n for n in names if known(n)]
        if key not in names:
            raise SystemExit(f"iconv does not know {key}")
        names_line = f"const char* const kNames{i}[] = {{{', '.join(chr(34) + n + chr(34) for n in names)}, nullptr}};"
        if kind == "utf8":
            out += [f"// {key}: checked, not looked up", names_line, ""]
            entries.append(f"    {{kNames{i}, Kind::Utf8, nullptr, 0, 0, {i}}},")
            continue
        if kind == "iso2022jp":
            check_iso2022jp(key, trees["EUC-JP"][1])
            out += [f"// {key}: its two-byte set is EUC-JP's", names_line, ""]
            entries.append(f"    {{kNames{i}, Kind::Iso2022Jp, nullptr, 0, 0, {trees['EUC-JP'][0]}}},")
            continue
        tables = []
        tree(key, b"", tables)
        trees[key] = (i, tables)
        blob = pack(tables)
        data = packed(blob)
        out.append(f"// {key}: {len(tables)} tables, {2 * len(blob)} bytes unpacked")
        out.append(f"const unsigned char kPacked{i}[] = {{")
        for at in range(0, len(data), 24):
            out.append("    " + ", ".join(str(b) for b in data[at:at + 24]) + ",")
        out += ["};", names_line, ""]
        entries.append(f"    {{kNames{i}, Kind::Tree, kPacked{i}, sizeof kPacked{i}, {len(blob)}, {i}}},")
    out += ["}  // namespace", "", "const Table kTables[] = {"] + entries + ["};",
            "const std::size_t kTableCount = sizeof kTables / sizeof kTables[0];", "", "}  // namespace encoding", ""]
    with open(sys.argv[1], "w", encoding="utf-8") as f:
        f.write("\n".join(out))


if __name__ == "__main__":
    main()
