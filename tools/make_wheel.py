#!/usr/bin/env python3
"""Builds the wheel of the Python package for one platform, with the standard
library alone: the package folder python/planner as it is, the shared library
of that platform inside it, py.typed, and the metadata (METADATA, WHEEL, RECORD
with the hash of every file). The package is pure ctypes, so the wheel is
py3-none-PLATFORM. The same inputs give the same bytes.

    make_wheel.py OUT_DIR PLATFORM LIBRARY
    e.g. make_wheel.py build-wheels manylinux2014_x86_64 build/lib/libplanner.so

Prints the wheel's path.
"""

import base64
import hashlib
import pathlib
import re
import sys
import zipfile

ROOT = pathlib.Path(__file__).resolve().parents[1]
PACKAGE = ROOT / "python" / "planner"
HEADER = ROOT / "include" / "planner.h"
DISTRIBUTION = "pickup_planner"
# The file name the package looks for beside itself on each kind of system.
LIBRARY_NAMES = {"win": "planner.dll", "linux": "libplanner.so"}
# Entries carry one fixed time, so that a wheel's bytes depend on its files alone.
ENTRY_TIME = (2020, 1, 1, 0, 0, 0)


def version():
    header = HEADER.read_text(encoding="utf-8")
    parts = [re.search(rf"^#define PLANNER_VERSION_{part} (\d+)$", header, re.M).group(1)
             for part in ("MAJOR", "MINOR", "PATCH")]
    return ".".join(parts)


def library_name(platform):
    for prefix, name in LIBRARY_NAMES.items():
        if platform.startswith(prefix) or platform.startswith("many" + prefix):
            return name
    raise SystemExit(f"make_wheel.py: {platform}: no library name known for this platform")


def package_files():
    """The package folder's files, as the tree holds them (no byte code)."""
    for path in sorted(PACKAGE.rglob("*")):
        if path.is_file() and "__pycache__" not in path.parts and path.suffix != ".pyc":
            yield f"planner/{path.relative_to(PACKAGE).as_posix()}", path.read_bytes()


def metadata(release):
    return (f"Metadata-Version: 2.1\nName: pickup-planner\nVersion: {release}\n"
            "Summary: The block pick-up planner: one board in, the whole plan out (ctypes over libplanner)\n"
            "Requires-Python: >=3.8\n").encode()


def wheel_file(platform):
    return (f"Wheel-Version: 1.0\nGenerator: pickup-planner tools/make_wheel.py\nRoot-Is-Purelib: false\n"
            f"Tag: py3-none-{platform}\n").encode()


def record_line(name, data):
    digest = base64.urlsafe_b64encode(hashlib.sha256(data).digest()).rstrip(b"=").decode()
    return f"{name},sha256={digest},{len(data)}\n"


def add(archive, name, data, executable=False):
    entry = zipfile.ZipInfo(name, ENTRY_TIME)
    entry.compress_type = zipfile.ZIP_DEFLATED
    entry.external_attr = (0o755 if executable else 0o644) << 16
    archive.writestr(entry, data)


def main(argv):
    if len(argv) != 4:
        print("usage: make_wheel.py OUT_DIR PLATFORM LIBRARY", file=sys.stderr)
        return 2
    out_dir, platform, library = pathlib.Path(argv[1]), argv[2], pathlib.Path(argv[3])
    release = version()
    files = dict(package_files())
    files.setdefault("planner/py.typed", b"")
    files[f"planner/{library_name(platform)}"] = library.read_bytes()
    info = f"{DISTRIBUTION}-{release}.dist-info"
    files[f"{info}/METADATA"] = metadata(release)
    files[f"{info}/WHEEL"] = wheel_file(platform)
    record = "".join(record_line(name, data) for name, data in files.items()) + f"{info}/RECORD,,\n"
    files[f"{info}/RECORD"] = record.encode()

    out_dir.mkdir(parents=True, exist_ok=True)
    wheel = out_dir / f"{DISTRIBUTION}-{release}-py3-none-{platform}.whl"
    partial = wheel.with_suffix(".partial")
    with zipfile.ZipFile(partial, "w") as archive:
        for name, data in files.items():
            add(archive, name, data, executable=name.endswith(library_name(platform)))
    partial.replace(wheel)
    print(wheel)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
