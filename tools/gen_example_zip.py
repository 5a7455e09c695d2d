#!/usr/bin/python3
"""Writes examples/shinsei.zip: the new-station application of an individual, saved as the service
saves it (the application as shinsei.xml inside a ZIP). Fixed timestamps keep the file reproducible.

Usage: tools/gen_example_zip.py [output]   (default: examples/shinsei.zip beside this folder)
"""
import pathlib
import sys
import zipfile

ROOT = pathlib.Path(__file__).resolve().parent.parent


def main():
    source = ROOT / "tests" / "fixtures" / "d051_individual.xml"
    out = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "examples" / "shinsei.zip"
    out.parent.mkdir(exist_ok=True)
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as zf:
        info = zipfile.ZipInfo("shinsei.xml", date_time=(2025, 4, 1, 9, 0, 0))
        info.compress_type = zipfile.ZIP_DEFLATED
        zf.writestr(info, source.read_bytes())


if __name__ == "__main__":
    main()
