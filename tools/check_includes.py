#!/usr/bin/env python3
"""Fails when a file under src/ includes a header of a later folder: a later folder is reached through a port."""
import re
import sys
from pathlib import Path

ORDER = "engine platform core text flowchart playback content account ads shell app".split()
INCLUDE = re.compile(r'^\s*#\s*include\s*["<]([^">]+/[^">]+)', re.M)

faults = []
for rank, folder in enumerate(ORDER):
    for path in sorted(Path("src", folder).rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        for target in INCLUDE.findall(path.read_text(errors="replace")):
            if target.split("/")[0] in ORDER[rank + 1:]:
                faults.append(f"{path}: includes {target}, which lies in a later folder")
print("\n".join(faults), file=sys.stderr) if faults else None
sys.exit(1 if faults else 0)
