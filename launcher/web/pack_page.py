#!/usr/bin/python3
"""Makes the browser page: one HTML file that holds everything it needs and asks for nothing.

pack_page.py --out PAGE.html --module MODULE.js --wasm MODULE.wasm --html TEMPLATE.html
             --style STYLE.css --script SCRIPT.js... --file NAME=PATH... --licences NAME=PATH...

The template's markers are replaced: <!--policy--> by the Content-Security-Policy, which lets only
this page's own script and style run, its wasm compile, and the PDF it makes be shown from blob:
URLs (so no request can leave the page); <!--style--> by the style; <!--script--> by the module and
the scripts in one; <!--wasm--> by the module's wasm, compressed with zlib and written as base64
(inflate.js unpacks it); <!--installation--> by the installation data (the files and licences, packed
as installation_pack.h reads them, compressed with zlib and written as base64); <!--version--> by
the version.
"""
import argparse
import base64
import hashlib
import re
import struct
import sys
import zlib
from pathlib import Path


def pack(files):
    """Name length, name, size, bytes per file, little-endian; zlib at its best."""
    out = bytearray()
    for name, data in files:
        encoded = name.encode("utf-8")
        out += struct.pack("<H", len(encoded)) + encoded + struct.pack("<I", len(data)) + data
    return zlib.compress(bytes(out), 9)


def inline(text, tag):
    """The text as the body of an inline element: nothing in it may end the element early."""
    closing = re.compile(r"</(%s)" % tag, re.IGNORECASE)
    return closing.sub(lambda m: "<\\/" + m.group(1), text)


def digest(text):
    return "'sha256-%s'" % base64.b64encode(hashlib.sha256(text.encode("utf-8")).digest()).decode("ascii")


def named(values):
    pairs = []
    for value in values or []:
        name, _, path = value.partition("=")
        if not name or not path:
            sys.exit("pack_page.py: NAME=PATH expected, not %r" % value)
        pairs.append((name, Path(path)))
    return pairs


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    parser.add_argument("--module", required=True)
    parser.add_argument("--wasm", required=True)
    parser.add_argument("--html", required=True)
    parser.add_argument("--style", required=True)
    parser.add_argument("--script", action="append", required=True)
    parser.add_argument("--file", action="append", default=[])
    parser.add_argument("--licences", nargs="*", default=[])
    parser.add_argument("--version", default="")
    args = parser.parse_args()

    files = [(name, path.read_bytes()) for name, path in named(args.file)]
    files += [("licences/%s.txt" % name, path.read_bytes()) for name, path in named(args.licences)]
    installation = base64.b64encode(pack(files)).decode("ascii")
    wasm = base64.b64encode(zlib.compress(Path(args.wasm).read_bytes(), 9)).decode("ascii")

    script = inline("\n".join(Path(p).read_text(encoding="utf-8") for p in [args.module] + args.script), "script")
    style = inline(Path(args.style).read_text(encoding="utf-8"), "style")
    policy = "; ".join([
        "default-src 'none'",
        "script-src %s 'wasm-unsafe-eval'" % digest(script),
        "style-src %s" % digest(style),
        "img-src blob: data:",
        "frame-src blob:",
        "object-src blob:",
        "base-uri 'none'",
        "form-action 'none'",
    ])

    page = Path(args.html).read_text(encoding="utf-8")
    for marker, text in (("policy", policy), ("version", args.version), ("style", style),
                         ("installation", installation), ("wasm", wasm), ("script", script)):
        token = "<!--%s-->" % marker
        if token not in page:
            sys.exit("pack_page.py: %s has no %s" % (args.html, token))
        page = page.replace(token, text)
    Path(args.out).write_text(page, encoding="utf-8")


if __name__ == "__main__":
    main()
