#!/usr/bin/env python3
"""Checks the links between the repository's Markdown files: every link or
image of a tracked *.md file whose target is not a web or mail address names
a file or folder that exists, relative to the Markdown file, and its #anchor,
if any, is a heading of the target (by GitHub's rules for a heading's
anchor). Paths written in backticks that start with one of the repository's
top-level folders (`src/starters/stages.cpp`) must exist too. Code blocks are
not read; build outputs (build/...) are not repository files.

Usage: check_links.py SOURCE_DIR. Prints each broken link with its file and
line, and exits with status 1 when there is one."""
import pathlib
import re
import subprocess
import sys
import urllib.parse

FENCE = re.compile(r"^\s*(```|~~~)")
HEADING = re.compile(r"^\s{0,3}(#{1,6})\s+(.*?)\s*#*\s*$")
CODE_SPAN = re.compile(r"(`+)(.+?)\1")
# The target of [text](target "title") and ![alt](target), found by its
# "](", so that an image inside a link's text is found as well.
INLINE_LINK = re.compile(r"\]\(\s*(<[^>]*>|[^)\s]+)(?:\s+\"[^\"]*\")?\s*\)")
REFERENCE = re.compile(r"^\s{0,3}\[[^\]]+\]:\s*(<[^>]*>|\S+)")
WILDCARD = re.compile(r"[*?\[\]{}…<>]")


def slug(heading):
    """The anchor GitHub gives a heading: its text without markup, in lower
    case, with everything but letters, digits, '_', '-' and spaces dropped,
    and spaces turned into '-'."""
    text = re.sub(r"!?\[([^\]]*)\]\([^)]*\)", r"\1", heading)  # a link's text
    text = CODE_SPAN.sub(lambda m: m.group(2), text)
    text = re.sub(r"<[^>]+>", "", text)  # inline HTML
    text = text.replace("*", "").replace("~", "")
    text = text.strip().lower()
    text = re.sub(r"[^\w\- ]", "", text)
    return text.replace(" ", "-")


def prose_lines(text):
    """The lines outside fenced code blocks, with their numbers."""
    fenced = None
    for number, line in enumerate(text.splitlines(), 1):
        match = FENCE.match(line)
        if match:
            if fenced is None:
                fenced = match.group(1)
            elif match.group(1) == fenced:
                fenced = None
            continue
        if fenced is None:
            yield number, line


def anchors(text):
    """The anchors of a Markdown text's headings, the second of a name with
    "-1" after it, the third "-2", and so on."""
    found = set()
    counts = {}
    for _, line in prose_lines(text):
        match = HEADING.match(line)
        if not match:
            continue
        name = slug(match.group(2))
        count = counts.get(name, 0)
        counts[name] = count + 1
        found.add(name if count == 0 else f"{name}-{count}")
    return found


def links(line):
    """The link targets of one line of prose, leaving code spans out."""
    prose = CODE_SPAN.sub(lambda m: " " * len(m.group(0)), line)
    targets = [m.group(1) for m in INLINE_LINK.finditer(prose)]
    match = REFERENCE.match(prose)
    if match:
        targets.append(match.group(1))
    return [t[1:-1] if t.startswith("<") and t.endswith(">") else t for t in targets]


def code_paths(line, folders):
    """The backticked texts of a line that are paths into the repository: with
    a '/', starting with one of its top-level folders, without spaces or
    wildcards."""
    paths = []
    for match in CODE_SPAN.finditer(line):
        text = match.group(2).strip()
        if "/" not in text or " " in text or WILDCARD.search(text):
            continue
        if text.split("/", 1)[0] in folders:
            paths.append(text)
    return paths


def is_external(target):
    return re.match(r"^[a-zA-Z][a-zA-Z0-9+.-]*:", target) is not None  # http:, https:, mailto:, ...


def markdown_files(root):
    try:
        listing = subprocess.run(["git", "-C", str(root), "ls-files", "-z", "--", "*.md"],
                                 capture_output=True, check=True).stdout.decode()
        names = [name for name in listing.split("\0") if name]
    except (OSError, subprocess.CalledProcessError):  # not a git checkout
        names = [str(p.relative_to(root)) for p in root.rglob("*.md")
                 if not {"build", ".git"} & set(p.relative_to(root).parts)]
    return sorted(root / name for name in names if (root / name).is_file())


def top_folders(root):
    return {p.name for p in root.iterdir() if p.is_dir() and p.name not in ("build", ".git")}


def repository_path_exists(root, code):
    """Whether a backticked path names a file or folder of the repository, or
    a program built from a source of its name (`bench/patch_bench` from
    bench/patch_bench.cpp)."""
    path = root / code
    if path.exists():
        return True
    return any(path.with_name(path.name + suffix).is_file() for suffix in (".cpp", ".c"))


def check(root):
    root = root.resolve()
    folders = top_folders(root)
    anchor_cache = {}

    def anchors_of(path):
        if path not in anchor_cache:
            anchor_cache[path] = anchors(path.read_text(encoding="utf-8"))
        return anchor_cache[path]

    faults = []
    for path in markdown_files(root):
        where = path.relative_to(root)
        for number, line in prose_lines(path.read_text(encoding="utf-8")):
            for target in links(line):
                if is_external(target):
                    continue
                file_part, _, anchor = target.partition("#")
                file_part = urllib.parse.unquote(file_part)
                linked = (path.parent / file_part).resolve() if file_part else path
                if not linked.exists():
                    faults.append(f"{where}:{number}: link to {target}: no such file")
                elif root not in linked.parents and linked != root:
                    faults.append(f"{where}:{number}: link to {target}: outside the repository")
                elif anchor and linked.suffix == ".md" and linked.is_file() \
                        and urllib.parse.unquote(anchor) not in anchors_of(linked):
                    faults.append(f"{where}:{number}: link to {target}: no heading #{anchor} there")
            for code in code_paths(line, folders):
                if not repository_path_exists(root, code):
                    faults.append(f"{where}:{number}: `{code}`: no such file in the repository")
    return faults


# What the checker itself must get right, checked on every run: a checker
# that finds no link or slugs a heading wrongly passes broken documents.
SLUG_CASES = [
    ("Using it", "using-it"),
    ("The chooser's pictures", "the-choosers-pictures"),
    ("What the change writes and checks, and why", "what-the-change-writes-and-checks-and-why"),
    ("Qt for Windows, and why its options", "qt-for-windows-and-why-its-options"),
    ("Choose Pokémon (by name)", "choose-pokémon-by-name"),
    ("The `--patch` option", "the---patch-option"),
    ("[Saving](saving.md) safely", "saving-safely"),
    ("Start-up", "start-up"),
    ("A: 1 × 2", "a-1--2"),
]
LINK_CASES = [
    ("see [Windows](#windows) and [docs](docs/windows.md)", ["#windows", "docs/windows.md"]),
    ("![The main window](docs/main-window.png)", ["docs/main-window.png"]),
    ("[x](a.md \"title\") and [y](<b c.md>)", ["a.md", "b c.md"]),
    ("`[not a link](x.md)` but [a link](y.md)", ["y.md"]),
    ("[![img](i.png)](page.md)", ["i.png", "page.md"]),
    ("[ref]: docs/testing.md#the-screenshots", ["docs/testing.md#the-screenshots"]),
    ("no link [here] (nor.md)", []),
]
CODE_PATH_CASES = [
    ("`src/starters/stages.cpp`", ["src/starters/stages.cpp"]),
    ("`tests/fuzz/` and `scripts/game/build-variant-roms.sh`", ["tests/fuzz/", "scripts/game/build-variant-roms.sh"]),
    ("`src/patchfile/ipspatch.*`", []),
    ("`build/web/quenvale.html`", []),
    ("`bash scripts/windows.sh`", []),
    ("`../shared/game/build-roms.sh` and `/var/cache/x`", []),
    ("`pageapi.cpp`", []),
]


def self_check():
    faults = []
    for heading, expected in SLUG_CASES:
        if slug(heading) != expected:
            faults.append(f"check_links: heading {heading!r} slugs to {slug(heading)!r}, not {expected!r}")
    for line, expected in LINK_CASES:
        if links(line) != expected:
            faults.append(f"check_links: {line!r} gives links {links(line)}, not {expected}")
    for line, expected in CODE_PATH_CASES:
        got = code_paths(line, {"src", "tests", "scripts", "docs"})
        if got != expected:
            faults.append(f"check_links: {line!r} gives paths {got}, not {expected}")
    text = "# Notes\n```\n# not a heading\n```\n## Notes\n## Notes"
    if anchors(text) != {"notes", "notes-1", "notes-2"}:
        faults.append(f"check_links: anchors of repeated headings are {sorted(anchors(text))}")
    return faults


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: check_links.py SOURCE_DIR")
    faults = self_check() + check(pathlib.Path(sys.argv[1]))
    for fault in faults:
        print(fault)
    if faults:
        sys.exit(1)
    print("check_links: every link and repository path of the Markdown files resolves")


if __name__ == "__main__":
    main()
