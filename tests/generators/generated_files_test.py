#!/usr/bin/python3
"""Reruns the generators of the committed fixtures and data into a temporary folder and compares
what they write with the files in the tree, so that a generated file edited by hand, or a
generator changed without rerunning it, shows here instead of drifting.

Usage: generated_files_test.py SOURCE_DIR

The municipality list is compared only in part: its local-government lines come from an npm
package that is fetched by hand, so only its country lines (from Debian's iso-codes) are made
again here. Prints one line per comparison and ends with "N passed, N failed".
"""
import pathlib
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(sys.argv[1]).resolve() if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2]
PYTHON = "/usr/bin/python3"  # the system interpreter has reportlab, which the font widths need
results = []


def check(name, ok, why=""):
    results.append(ok)
    print(f"{'ok    ' if ok else 'FAILED'} {name}{'' if ok else ': ' + why}")


def run(script, *args):
    done = subprocess.run([PYTHON, str(ROOT / script), *map(str, args)], capture_output=True, text=True)
    if done.returncode != 0:
        raise RuntimeError(f"{script} failed:\n{done.stderr}")


def same(name, made, kept):
    if not kept.exists():
        check(name, False, f"{kept} is missing")
    elif made.read_bytes() != kept.read_bytes():
        check(name, False, f"{kept.relative_to(ROOT)} is not what its generator makes; rerun the generator")
    else:
        check(name, True)


def main():
    with tempfile.TemporaryDirectory(prefix="tessvik-generated-") as tmp:
        out = pathlib.Path(tmp)

        fixtures = out / "fixtures"
        fixtures.mkdir()
        run("tests/fixtures/gen_fixtures.py", fixtures)
        for made in sorted(fixtures.iterdir()):
            same(f"fixture {made.name}", made, ROOT / "tests" / "fixtures" / made.name)
        # Every application fixture is generated: none is written by hand.
        kept = {p.name for p in (ROOT / "tests" / "fixtures").glob("*.xml")}
        extra = sorted(kept - {p.name for p in fixtures.iterdir()})
        check("no hand-written fixtures", not extra, ", ".join(extra) + " not made by gen_fixtures.py")

        run("tools/gen_ini.py", out / "Tessvik.ini")
        same("data/Tessvik.ini", out / "Tessvik.ini", ROOT / "data" / "Tessvik.ini")

        run("tools/gen_example_zip.py", out / "shinsei.zip")
        same("examples/shinsei.zip", out / "shinsei.zip", ROOT / "examples" / "shinsei.zip")

        run("tools/gen_font_widths.py", "/usr/share/poppler/cMap/Adobe-Japan1/UniJIS-UTF16-H", out / "widths.cpp")
        same("converter/pelmora/heiseimin_widths.cpp", out / "widths.cpp",
             ROOT / "converter" / "pelmora" / "heiseimin_widths.cpp")

        # No local-government codes: the list made is the country lines alone, which end the file.
        (out / "codes.json").write_text("[]")
        run("tools/gen_jichitai.py", out / "codes.json", out / "countries.txt")
        countries = (out / "countries.txt").read_bytes()
        kept = (ROOT / "data" / "JichitaiCode.txt").read_bytes()
        whole_lines = kept.endswith(countries) and kept[: len(kept) - len(countries)].endswith(b"\n")
        check("data/JichitaiCode.txt country lines", bool(countries) and whole_lines,
              "its country lines differ from what tools/gen_jichitai.py makes of iso-codes")

    failed = results.count(False)
    print(f"{results.count(True)} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
