#!/usr/bin/env python3
"""Checks what each wheel holds, for the platforms whose wheel no test here
installs (Windows: no Windows Python here) and for the others as well: the
package folder exactly as the tree holds it, py.typed, the library of its
platform (an ELF library through tools/elf_check.py; the DLL for x86-64
importing system DLLs alone), metadata whose version is include/planner.h's
and whose tag is the file name's, and a RECORD that holds every file with its
hash and size.

    contents_check.py WHEEL...
"""

import base64
import hashlib
import pathlib
import re
import subprocess
import sys
import tempfile
import zipfile

ROOT = pathlib.Path(__file__).resolve().parents[2]
PACKAGE = ROOT / "python" / "planner"
# The DLLs every Windows system has: the kernel's and the C runtime's.
SYSTEM_DLLS = re.compile(r"(kernel32|msvcrt|shell32|advapi32|user32|ntdll|ws2_32|api-ms-win-[a-z0-9-]+)\.dll$", re.I)


def version():
    header = (ROOT / "include" / "planner.h").read_text(encoding="utf-8")
    return ".".join(re.search(rf"^#define PLANNER_VERSION_{part} (\d+)$", header, re.M).group(1)
                    for part in ("MAJOR", "MINOR", "PATCH"))


def record_faults(wheel, info):
    faults, listed = [], set()
    for line in wheel.read(f"{info}/RECORD").decode().splitlines():
        name, digest, size = line.rsplit(",", 2)
        listed.add(name)
        if name == f"{info}/RECORD":
            continue
        data = wheel.read(name)
        actual = "sha256=" + base64.urlsafe_b64encode(hashlib.sha256(data).digest()).rstrip(b"=").decode()
        if digest != actual or size != str(len(data)):
            faults.append(f"{name}: not the hash and size RECORD gives")
    faults += [f"{name}: not in RECORD" for name in wheel.namelist() if name not in listed]
    return faults


def dll_faults(data):
    with tempfile.NamedTemporaryFile(suffix=".dll") as dll:
        dll.write(data)
        dll.flush()
        dump = subprocess.run(["x86_64-w64-mingw32-objdump", "-p", dll.name], check=True, capture_output=True,
                              text=True).stdout
    if "file format pei-x86-64" not in dump:
        return ["planner/planner.dll: not an x86-64 DLL"]
    return [f"planner/planner.dll: imports {name}, not a system DLL"
            for name in re.findall(r"DLL Name: (\S+)", dump) if not SYSTEM_DLLS.match(name)]


def elf_faults(data):
    with tempfile.NamedTemporaryFile(suffix=".so") as library:
        library.write(data)
        library.flush()
        check = subprocess.run([sys.executable, str(ROOT / "tools" / "elf_check.py"), "library", library.name],
                               capture_output=True, text=True)
    return [f"planner/libplanner.so: {line.split(': ', 1)[-1]}" for line in check.stderr.splitlines()]


def wheel_faults(path):
    name = re.fullmatch(r"pickup_planner-([0-9.]+)-py3-none-([a-z0-9_]+)\.whl", path.name)
    if not name:
        return [f"{path.name}: not the name of a pickup_planner wheel"]
    release, platform = name.groups()
    info = f"pickup_planner-{release}.dist-info"
    faults = [] if release == version() else [f"version {release}, not planner.h's {version()}"]
    library = "planner/planner.dll" if platform.startswith("win") else "planner/libplanner.so"
    with zipfile.ZipFile(path) as wheel:
        names = set(wheel.namelist())
        tree = {f"planner/{p.relative_to(PACKAGE).as_posix()}" for p in PACKAGE.rglob("*")
                if p.is_file() and "__pycache__" not in p.parts and p.suffix != ".pyc"}
        expected = tree | {"planner/py.typed", library} | {f"{info}/{n}" for n in ("METADATA", "WHEEL", "RECORD")}
        faults += [f"no {n}" for n in sorted(expected - names)]
        faults += [f"{n}: not the package's" for n in sorted(names - expected)]
        faults += [f"{n}: not as in the tree" for n in sorted(tree & names)
                   if wheel.read(n) != (PACKAGE / n.split("/", 1)[1]).read_bytes()]
        if f"{info}/WHEEL" in names and f"Tag: py3-none-{platform}\n" not in wheel.read(f"{info}/WHEEL").decode():
            faults.append(f"WHEEL: not tagged py3-none-{platform}")
        if f"{info}/METADATA" in names and f"Version: {release}\n" not in wheel.read(f"{info}/METADATA").decode():
            faults.append(f"METADATA: not version {release}")
        if f"{info}/RECORD" in names:
            faults += record_faults(wheel, info)
        if library in names:
            faults += dll_faults(wheel.read(library)) if library.endswith(".dll") else elf_faults(wheel.read(library))
    return [f"{path.name}: {fault}" for fault in faults]


def main(argv):
    if len(argv) < 2:
        print("usage: contents_check.py WHEEL...", file=sys.stderr)
        return 2
    faults = [fault for path in argv[1:] for fault in wheel_faults(pathlib.Path(path))]
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
