"""Makes the client's read-only data folder from assets/."""

import hashlib
import io
import json
import shutil
import sys
import zipfile
import zlib
from pathlib import Path

import art

# The same files always give the same package, and so the same version.
FIXED_DATE = (1980, 1, 1, 0, 0, 0)


def read_files(assets):
    """The content of every file that ships, by its path under assets/."""
    paths = (path for top in ("resources", "packages") for path in (assets / top).rglob("*") if path.is_file())
    return {path.relative_to(assets).as_posix(): path.read_bytes() for path in paths}


def pack(files):
    """A zip file whose one top folder is the package's name."""
    packed = io.BytesIO()
    with zipfile.ZipFile(packed, "w") as archive:
        for path, content in sorted(files.items()):
            archive.writestr(zipfile.ZipInfo(path, FIXED_DATE), content, zipfile.ZIP_DEFLATED)
    return packed.getvalue()


def write_packages(packages, data):
    (data / "AssetPackages").mkdir()
    items = {}
    for name, files in sorted(packages.items()):
        package = pack(files)
        (data / "AssetPackages" / name).write_bytes(package)
        items[name.lower()] = {
            "Name": name,
            "Hash": hashlib.sha256(package).hexdigest()[:32],
            "CRC": zlib.crc32(package),
            "Size": len(package),
        }
    (data / "UpdateManifest.txt").write_text(json.dumps({"Version": 1, "Items": items}, indent=2) + "\n")


def main(assets, data):
    shutil.rmtree(data, ignore_errors=True)
    packages = {}
    for path, content in (read_files(assets) | dict(art.make(assets))).items():
        top, name, *_ = path.split("/")
        if top == "packages":
            packages.setdefault(name, {})[path.removeprefix("packages/")] = content
        else:
            (data / path).parent.mkdir(parents=True, exist_ok=True)
            (data / path).write_bytes(content)
    shutil.copy(assets / "settings.json", data)
    write_packages(packages, data)


if __name__ == "__main__":
    main(*map(Path, sys.argv[1:]))
