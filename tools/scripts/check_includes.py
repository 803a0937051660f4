"""Fails on an include that goes against the order of the folders of src/, or that leaks a library from a header."""

import re
import sys
from pathlib import Path

FOLDERS = ["engine", "foundation", "wire", "content", "script", "net", "ui", "screens", "app"]
SOURCE_ONLY = re.compile(r"SDL|curl/|asio")
INCLUDE = re.compile(r'^#include\s+([<"])([^>"]+)', re.MULTILINE)


def faults(root):
    for path in sorted(root.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        allowed = FOLDERS[: FOLDERS.index(path.relative_to(root).parts[0]) + 1]
        for bracket, included in INCLUDE.findall(path.read_text(encoding="utf-8")):
            if bracket == '"' and included.split("/")[0] not in allowed:
                yield f"{path}: may not include {included}"
            if bracket == "<" and path.suffix == ".h" and SOURCE_ONLY.match(included):
                yield f"{path}: {included} belongs in a source file"


if __name__ == "__main__":
    sys.exit("\n".join(faults(Path("src"))) or None)
