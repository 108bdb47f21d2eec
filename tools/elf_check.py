#!/usr/bin/env python3
"""Checks the ELF files the project ships, with readelf (any architecture).

    elf_check.py library FILE...   libplanner.so: needs glibc alone, no symbol
                                   version past the floor of its architecture,
                                   exports planner_* alone
    elf_check.py program FILE...   a program: linked statically

Prints one line per fault and exits 1 on any, else 0.
"""

import re
import subprocess
import sys

# The oldest glibc each architecture's library loads on: 2.17, the first for
# aarch64 and the one of manylinux2014; armhf's first glibc versions its
# symbols GLIBC_2.4, the lowest its toolchain can link.
GLIBC_FLOOR = {"X86-64": (2, 17), "AArch64": (2, 17), "ARM": (2, 4)}

# The parts of glibc a library may need; the C++ runtime and libgcc are linked in.
GLIBC_LIBRARIES = re.compile(r"(libc\.so\.6|libm\.so\.6|libpthread\.so\.0|libdl\.so\.2|ld-linux[-a-z0-9_]*\.so\.[0-9]+)$")


def readelf(*args):
    return subprocess.run(["readelf", "-W", *args], check=True, capture_output=True, text=True).stdout


def machine(path):
    found = re.search(r"Machine:\s+(.*)", readelf("-h", path))
    name = found.group(1).strip() if found else ""
    for key in GLIBC_FLOOR:
        if key.lower() in name.lower().replace("advanced micro devices ", ""):
            return key
    return name


def needed(path):
    return re.findall(r"\(NEEDED\).*\[(.*)\]", readelf("-d", path))


def needed_versions(path):
    """The versions the file asks of each library it needs (.gnu.version_r)."""
    versions, library = [], None
    for line in readelf("-V", path).splitlines():
        file_line = re.search(r"File: (\S+)", line)
        if file_line:
            library = file_line.group(1)
        name_line = re.search(r"Name: (\S+)", line)
        if name_line and library and "Version needs" not in line:
            versions.append((library, name_line.group(1)))
    return versions


def exported(path):
    """The names the file defines for others (its defined global dynamic symbols)."""
    names = []
    for line in readelf("--dyn-syms", path).splitlines():
        fields = line.split()
        # (ABS: the names of the file's own symbol versions)
        if len(fields) >= 8 and fields[6] not in ("UND", "ABS") and fields[4] in ("GLOBAL", "WEAK"):
            names.append(fields[7].split("@")[0])
    return names


def version_number(name):
    return tuple(int(part) for part in name.split("_", 1)[1].split("."))


def library_faults(path):
    arch = machine(path)
    if arch not in GLIBC_FLOOR:
        return [f"{path}: no glibc floor known for machine {arch}"]
    floor = GLIBC_FLOOR[arch]
    faults = [f"{path}: needs {name}, not a part of glibc" for name in needed(path)
              if not GLIBC_LIBRARIES.match(name)]
    for library, version in needed_versions(path):
        if not version.startswith("GLIBC_2."):
            faults.append(f"{path}: needs {version} of {library}, not a glibc version")
        elif version_number(version) > floor:
            faults.append(f"{path}: needs {version} of {library}, past GLIBC_{'.'.join(map(str, floor))}")
    faults += [f"{path}: exports {name}, not planner_*" for name in exported(path)
               if not name.startswith("planner_")]
    return faults


def program_faults(path):
    faults = []
    if "program interpreter" in readelf("-l", path):
        faults.append(f"{path}: has a program interpreter, not linked statically")
    faults += [f"{path}: needs {name}, not linked statically" for name in needed(path)]
    return faults


def main(argv):
    checks = {"library": library_faults, "program": program_faults}
    if len(argv) < 3 or argv[1] not in checks:
        print("usage: elf_check.py library|program FILE...", file=sys.stderr)
        return 2
    faults = []
    for path in argv[2:]:
        try:
            faults += checks[argv[1]](path)
        except (OSError, subprocess.CalledProcessError) as error:
            reason = (getattr(error, "stderr", None) or str(error)).strip()
            faults.append(f"{path}: cannot be read as ELF ({reason})")
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
