#!/usr/bin/env python3
"""Checks that the source folders stand in floors: a folder's files include
only its own folder and the folders that src/CMakeLists.txt adds before it."""
import pathlib
import re
import sys

src = pathlib.Path(sys.argv[1]) / "src"
floors = re.findall(r"^add_subdirectory\((\w+)\)", (src / "CMakeLists.txt").read_text(), re.M)
faults = []
for level, folder in enumerate(floors):
    allowed = set(floors[: level + 1])
    for path in sorted((src / folder).iterdir()):
        if path.suffix not in (".h", ".cpp", ".in"):
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = re.match(r'#include "(\w+)/', line)
            if match and match.group(1) not in allowed:
                faults.append(f"{path.relative_to(src.parent)}:{number}: {folder}/ includes {match.group(1)}/")
for folder in sorted(p.name for p in src.iterdir() if p.is_dir()):
    if folder not in floors:
        faults.append(f"src/{folder}/ is not added by src/CMakeLists.txt")
print("\n".join(faults) if faults else f"{len(floors)} floors: {' < '.join(floors)}")
sys.exit(1 if faults else 0)
