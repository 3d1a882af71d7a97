#!/usr/bin/env python3
"""Every source folder sits on a layer; a file may include only folders of lower layers (its own folder aside).

The table is the architecture's layering written down once (docs/architecture.md explains it): a folder that
is not in it fails the check, so that a new folder is placed on purpose.
"""
import pathlib
import re
import subprocess
import sys

LAYERS = [
    ["tessel/common"],
    ["tessel/image", "tessel/saveload"],
    ["tessel/d3d"],
    ["tessel/main_loop"],
    ["tessel/platform"],
    ["tessel/engine"],
    ["game/common"],
    ["game/binary", "game/localization"],
    ["game/audio", "game/packages", "game/resources"],
    ["game/core"],
    ["game/frontend"],
    ["game/minigames/common", "game/scene"],
    ["game/minigames/*"],
    ["game/story"],
    ["game/flow"],
    ["app"],
    ["tools/writers"],
    ["tools/dialogwriter", "tools/fontbuilder", "tools/packwriter", "tools/soundwriter"],
    ["tools/contentgen"],
]
ROOTS = ("tessel", "game", "app", "tools")
INCLUDE = re.compile(r'\s*#\s*include\s+"((?:tessel|game|app|tools)/[^"]+)"')


def folder(path):
    parts = path.split("/")
    if parts[0] == "app":
        return "app"
    if parts[:2] == ["game", "minigames"] and len(parts) > 3:
        return "/".join(parts[:3])
    return "/".join(parts[:2])


def layer_of(name):
    for level, folders in enumerate(LAYERS):
        for f in folders:
            if f == name or (f.endswith("/*") and name.startswith(f[:-1]) and name.count("/") == f.count("/")):
                return level
    return None


def main():
    root = pathlib.Path(__file__).resolve().parent.parent
    files = subprocess.run(["git", "ls-files", *ROOTS], cwd=root, capture_output=True, text=True,
                           check=True).stdout.split()
    faults = []
    for path in files:
        if not path.endswith((".cpp", ".h")):
            continue
        src = folder(path)
        level = layer_of(src)
        if level is None:
            faults.append(f"{path}: folder {src} has no layer")
            continue
        for number, line in enumerate((root / path).read_text(errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            dst = folder(match.group(1))
            if dst == src:
                continue
            target = layer_of(dst)
            if target is None or target >= level:
                faults.append(f"{path}:{number}: {src} includes {match.group(1)} of {dst}, not a lower layer")
    for fault in faults:
        print(fault)
    if faults:
        return 1
    print(f"layering kept: {len(files)} files on {len(LAYERS)} layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
