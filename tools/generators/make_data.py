"""Makes the client's read-only data folder from assets/."""

import hashlib
import io
import json
import shutil
import sys
import zipfile
import zlib
from pathlib import Path

# The same files always give the same package, and so the same version.
FIXED_DATE = (1980, 1, 1, 0, 0, 0)


def pack(folder):
    """A zip file whose one top folder is the package's name."""
    packed = io.BytesIO()
    with zipfile.ZipFile(packed, "w") as archive:
        for file in sorted(path for path in folder.rglob("*") if path.is_file()):
            entry = zipfile.ZipInfo(file.relative_to(folder.parent).as_posix(), FIXED_DATE)
            archive.writestr(entry, file.read_bytes(), zipfile.ZIP_DEFLATED)
    return packed.getvalue()


def write_packages(sources, data):
    (data / "AssetPackages").mkdir()
    items = {}
    for folder in sorted(sources.glob("*/")):
        package = pack(folder)
        (data / "AssetPackages" / folder.name).write_bytes(package)
        items[folder.name.lower()] = {
            "Name": folder.name,
            "Hash": hashlib.sha256(package).hexdigest()[:32],
            "CRC": zlib.crc32(package),
            "Size": len(package),
        }
    (data / "UpdateManifest.txt").write_text(json.dumps({"Version": 1, "Items": items}, indent=2) + "\n")


def main(assets, data):
    shutil.rmtree(data, ignore_errors=True)
    shutil.copytree(assets / "resources", data / "resources")
    shutil.copy(assets / "settings.json", data)
    write_packages(assets / "packages", data)


if __name__ == "__main__":
    main(*map(Path, sys.argv[1:]))
