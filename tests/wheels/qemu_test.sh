#!/usr/bin/env bash
# Installs a Linux wheel into Debian's own Python of that architecture and
# suite, run under qemu-user, and runs the module's end-to-end tests
# (tests/python) with it, with no PYTHONPATH, against this build's programs.
#
# That Python, with pytest, jsonschema and numpy, comes from the Debian
# archive: fetched by apt-get under a state, cache and source list of its own
# in CACHE_DIR and unpacked there with dpkg -x, so nothing is installed on the
# system and a second run fetches nothing. The wheel is installed without pip
# (a foreign pip is one more thing to emulate): unpacked into that Python's
# dist-packages after each file is checked against the wheel's RECORD.
# Exits 77 (skipped) when the suite cannot be fetched.
#   qemu_test.sh WHEEL arm64|armhf|amd64 SUITE CACHE_DIR BIN_DIR
set -euo pipefail
[ $# -eq 5 ] || { echo "usage: qemu_test.sh WHEEL arm64|armhf|amd64 SUITE CACHE_DIR BIN_DIR" >&2; exit 2; }
wheel=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
arch=$2
suite=$3
mkdir -p "$4"
cache=$(cd "$4" && pwd)/$suite-$arch
bin=$(cd "$5" && pwd)
root_dir=$(cd "$(dirname "$0")/../.." && pwd)
# amd64 under qemu too, so that the suite's own C library is the one loaded.
case $arch in
arm64) qemu=qemu-aarch64 ;;
armhf) qemu=qemu-arm ;;
amd64) qemu=qemu-x86_64 ;;
*) echo "qemu_test.sh: $arch: not arm64, armhf or amd64" >&2; exit 2 ;;
esac
command -v "$qemu" >/dev/null || { echo "qemu_test.sh: no $qemu (Debian: qemu-user)" >&2; exit 1; }
mirror=http://deb.debian.org/debian
sysroot=$cache/root

# apt-get or apt-cache, with every folder and list of its own in the cache.
apt_in_cache() {
    local tool=$1
    shift
    "$tool" -q -o Dir::State="$cache/apt/state" -o Dir::State::status="$cache/apt/state/status" \
        -o Dir::Cache="$cache/apt/cache" -o Dir::Etc::SourceList="$cache/apt/sources.list" \
        -o Dir::Etc::SourceParts="$cache/apt/sources.list.d" -o Dir::Etc::Preferences="$cache/apt/preferences" \
        -o Dir::Etc::PreferencesParts="$cache/apt/preferences.d" -o APT::Architecture="$arch" \
        -o APT::Architectures="$arch" -o Acquire::Languages=none "$@"
}

# The suite's python3 and what the tests import, with everything they depend
# on (the status is empty, so nothing counts as installed), unpacked.
fetch_python() {
    rm -rf "$cache"
    mkdir -p "$cache"/apt/{state/lists/partial,cache/archives/partial,sources.list.d,preferences.d}
    touch "$cache/apt/state/status" "$cache/apt/preferences"
    echo "deb [arch=$arch] $mirror $suite main" > "$cache/apt/sources.list"
    if ! apt_in_cache apt-get update > "$cache/fetch.log" 2>&1; then
        echo "qemu_test.sh: SKIP: Debian $suite ($arch) cannot be fetched from $mirror:" >&2
        tail -n 3 "$cache/fetch.log" >&2
        rm -rf "$cache"
        exit 77
    fi
    apt_in_cache apt-get install --download-only -y --no-install-recommends \
        python3 python3-pytest python3-jsonschema python3-numpy >> "$cache/fetch.log" 2>&1
    for deb in "$cache"/apt/cache/archives/*.deb; do dpkg -x "$deb" "$sysroot"; done
    # A link to an absolute path (amd64's /lib64/ld-linux-x86-64.so.2) made to
    # point inside the folder, where qemu looks, not at the system's files.
    find "$sysroot" -type l -lname '/*' | while read -r link; do
        ln -sfn "$sysroot$(readlink "$link")" "$link"
    done
    rm -rf "$cache/apt"  # the lists and the packages, 70 MB, all unpacked now
    python=$(cd "$sysroot/usr/bin" && ls python3.* | grep -x 'python3\.[0-9]*' | head -n 1)
    # Python started under qemu; its own name, so that sys.executable, which
    # a test starts again, is this too.
    cat > "$sysroot/usr/bin/python3-under-qemu" <<SCRIPT
#!/bin/sh
QEMU_LD_PREFIX='$sysroot' exec $qemu -0 "\$0" '$sysroot/usr/bin/$python' "\$@"
SCRIPT
    chmod +x "$sysroot/usr/bin/python3-under-qemu"
}
[ -x "$sysroot/usr/bin/python3-under-qemu" ] || fetch_python
python=$sysroot/usr/bin/python3-under-qemu
site=$sysroot/usr/lib/python3/dist-packages

# The wheel installed: each file checked against RECORD, then unpacked.
rm -rf "$site/planner" "$site"/pickup_planner-*.dist-info
/usr/bin/python3 - "$wheel" "$site" <<'PYTHON'
import base64, hashlib, sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as wheel:
    record = next(n for n in wheel.namelist() if n.endswith(".dist-info/RECORD"))
    for line in wheel.read(record).decode().splitlines():
        name, digest, size = line.rsplit(",", 2)
        if name == record:
            continue
        data = wheel.read(name)
        actual = base64.urlsafe_b64encode(hashlib.sha256(data).digest()).rstrip(b"=").decode()
        assert digest == f"sha256={actual}" and int(size) == len(data), f"{name}: not as RECORD says"
    wheel.extractall(sys.argv[2])
PYTHON

scratch=$(mktemp -d "${TMPDIR:-/tmp}/planner-qemu-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
unset PYTHONPATH PLANNER_LIBRARY
"$python" -c 'import os, planner, sys
assert planner.__file__.startswith(sys.prefix), planner.__file__
print(sys.argv[1], "with", os.confstr("CS_GNU_LIBC_VERSION"), "and Python", sys.version.split()[0])' "$suite $arch"
PLANNER_BIN_DIR=$bin PYTHONDONTWRITEBYTECODE=1 "$python" -m pytest -q -p no:cacheprovider "$root_dir/tests/python" \
    "$root_dir/tests/wheels/test_shipped_library.py"
