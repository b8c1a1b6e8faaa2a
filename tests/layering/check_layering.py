#!/usr/bin/env python3
"""Fails when a source file includes a header of a layer above its own.

The layers, lowest first: engine <- core <- fighters <- match, menus, screens <- app.
A file may include its own folder and the layers below it, never a layer above
nor a sibling of its own layer. Prints file:line for each offending include.
"""
import pathlib
import re
import sys

RANK = {"engine": 0, "core": 1, "fighters": 2, "match": 3, "menus": 3, "screens": 3, "app": 4}
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]')
SUFFIXES = {".cpp", ".hpp", ".h", ".cc", ".inl"}


def target_folder(root, source, name):
    """The top folder of the repository that an include names, or None for system headers."""
    beside = (source.parent / name).resolve()
    if beside.is_file():
        try:
            return beside.relative_to(root).parts[0]
        except ValueError:
            return None
    first = pathlib.PurePosixPath(name).parts[0]
    return first if first in RANK else None


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    faults = []
    for folder, rank in RANK.items():
        for source in sorted((root / folder).rglob("*")):
            if source.suffix not in SUFFIXES or not source.is_file():
                continue
            text = source.read_text(encoding="utf-8", errors="replace")
            for number, line in enumerate(text.splitlines(), 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                other = target_folder(root, source, m.group(1))
                if other is None or other == folder or other not in RANK:
                    continue
                if RANK[other] >= rank:
                    where = "above" if RANK[other] > rank else "beside"
                    faults.append(f"{source.relative_to(root)}:{number}: {folder}/ includes {m.group(1)}"
                                  f" ({other}/ is {where} it)")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) against the layering "
              "engine <- core <- fighters <- match, menus, screens <- app")
        return 1
    print("layering: every include goes downward")
    return 0


if __name__ == "__main__":
    sys.exit(main())
