#!/usr/bin/python3
"""The English and the Japanese guide stay in step.

Each section of README.md and README.ja.md is marked by a comment `<!-- section: NAME -->` on the
line before its heading; a section marked in one guide must be marked in the other, whatever the
wording. Also checked: README.md still starts with its two commands, the guides link to each other
at the top, and every picture, file and in-page link they point to is there.

Usage: guide_pair_test.py SOURCE_DIR
"""
import re
import sys
from pathlib import Path

MARKER = re.compile(r"^<!-- section: ([a-z0-9-]+) -->$")
LINK = re.compile(r"\]\(([^)\s]+)\)")
FENCE = re.compile(r"^(```|~~~)")
COMMANDS = ["```sh", "./run.sh [application.zip|.xml]", "./test.sh", "```"]


def prose_lines(text):
    """The lines outside fenced and indented code blocks, with their numbers."""
    fenced = False
    for number, line in enumerate(text.splitlines(), 1):
        if FENCE.match(line):
            fenced = not fenced
            continue
        if not fenced and not line.startswith("    "):
            yield number, line


def slug(heading):
    """The anchor a Markdown renderer gives a heading (GitHub's rule: lower case, punctuation
    dropped, blanks as hyphens; Japanese letters stay)."""
    text = heading.lstrip("#").strip().lower()
    text = re.sub(r"[^\w\- ]", "", text)
    return text.replace(" ", "-")


class Guide:
    def __init__(self, path):
        self.path = path
        self.text = path.read_text(encoding="utf-8")
        self.lines = self.text.splitlines()
        self.sections = []  # (name, line number)
        self.anchors = set()
        self.links = []  # (target, line number)
        for number, line in prose_lines(self.text):
            if m := MARKER.match(line):
                self.sections.append((m.group(1), number))
            if line.startswith("#"):
                self.anchors.add(slug(line))
            self.links += [(target, number) for target in LINK.findall(line)]


def check(src):
    failures = []
    english, japanese = Guide(src / "README.md"), Guide(src / "README.ja.md")
    guides = {"README.md": english, "README.ja.md": japanese}

    if english.lines[: len(COMMANDS)] != COMMANDS:
        failures.append("README.md does not start with its two commands: %r" % english.lines[:4])
    for guide, other, within in ((english, "README.ja.md", 10), (japanese, "README.md", 5)):
        if not any("](%s)" % other in line for line in guide.lines[:within]):
            failures.append("%s does not link to %s in its first %d lines" % (guide.path.name, other, within))

    for guide in guides.values():
        names = [name for name, _ in guide.sections]
        for name in sorted({n for n in names if names.count(n) > 1}):
            failures.append("%s marks section %s twice" % (guide.path.name, name))
        for name, number in guide.sections:
            following = guide.lines[number] if number < len(guide.lines) else ""
            if not following.startswith("#"):
                failures.append("%s:%d: section %s is not followed by a heading" % (guide.path.name, number, name))
    for guide, other in ((english, japanese), (japanese, english)):
        missing = {n for n, _ in guide.sections} - {n for n, _ in other.sections}
        for name in sorted(missing):
            failures.append("section %s is in %s but not in %s" % (name, guide.path.name, other.path.name))

    for guide in guides.values():
        for target, number in guide.links:
            if re.match(r"[a-z]+:", target):
                continue  # a web address
            file, _, anchor = target.partition("#")
            where = "%s:%d: %s" % (guide.path.name, number, target)
            if file and not (src / file).exists():
                failures.append(where + ": no such file")
            elif anchor and (file or guide.path.name) in guides:
                if anchor not in guides[file or guide.path.name].anchors:
                    failures.append(where + ": no such heading")
    return failures


def main():
    failures = check(Path(sys.argv[1]))
    for failure in failures:
        print("FAIL:", failure)
    if failures:
        sys.exit(1)
    print("guides: all checks passed")


if __name__ == "__main__":
    main()
