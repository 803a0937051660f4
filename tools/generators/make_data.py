"""Makes the client's read-only data folder from assets/."""

import shutil
import sys
from pathlib import Path


def main(assets, data):
    shutil.rmtree(data, ignore_errors=True)
    shutil.copytree(assets / "resources", data / "resources")
    shutil.copy(assets / "settings.json", data)


if __name__ == "__main__":
    main(*map(Path, sys.argv[1:]))
