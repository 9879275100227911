#!/usr/bin/env python3
"""Checks that the source folders stand in floors: a folder's files include
only its own folder and the folders that src/CMakeLists.txt adds before it.
The folders added before the front ends (before the QUENVALE_CORE_ONLY
return) are the core: none of their files includes a Qt header, and none of
their libraries links Qt. The web page (web/) stands on the core alone."""
import pathlib
import re
import sys

src = pathlib.Path(sys.argv[1]) / "src"
listing = (src / "CMakeLists.txt").read_text()
floors = re.findall(r"^\s*add_subdirectory\((\w+)\)", listing, re.M)
core = re.findall(r"^\s*add_subdirectory\((\w+)\)", listing[: listing.index("QUENVALE_CORE_ONLY")], re.M)
faults = []
for level, folder in enumerate(floors):
    allowed = set(core + [folder]) if folder == "web" else set(floors[: level + 1])
    qt_free = folder in core or folder == "web"
    for path in sorted((src / folder).iterdir()):
        if path.suffix not in (".h", ".cpp", ".in"):
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = re.match(r'#include "(\w+)/', line)
            if match and match.group(1) not in allowed:
                faults.append(f"{path.relative_to(src.parent)}:{number}: {folder}/ includes {match.group(1)}/")
            if qt_free and re.match(r"#include\s*<Q", line):
                faults.append(f"{path.relative_to(src.parent)}:{number}: {folder}/ includes a Qt header")
    if qt_free and "Qt6::" in (src / folder / "CMakeLists.txt").read_text():
        faults.append(f"src/{folder}/CMakeLists.txt: {folder}/ links Qt")
for folder in sorted(p.name for p in src.iterdir() if p.is_dir()):
    if folder not in floors:
        faults.append(f"src/{folder}/ is not added by src/CMakeLists.txt")
print("\n".join(faults) if faults else f"{len(floors)} floors: {' < '.join(floors)}; the core: {', '.join(core)}")
sys.exit(1 if faults else 0)
