#!/usr/bin/env bash
# Installs an ARM wheel into Debian's own Python of that architecture and
# suite, run under qemu-user, and plans boards through it, comparing what it
# prints with what this build's module prints natively.
#
# The Python comes from the Debian archive: its packages fetched with
# apt-get download under an apt state, cache and source list of their own
# inside CACHE_DIR and unpacked there with dpkg -x, so nothing is installed on
# the system and a second run fetches nothing. The wheel is installed without
# pip (a foreign pip would need its own dependencies): unpacked into that
# Python's dist-packages after each file is checked against the wheel's RECORD.
# Exits 77 (skipped) when the suite cannot be fetched.
#   qemu_test.sh WHEEL arm64|armhf SUITE CACHE_DIR NATIVE_PYTHON_DIR
set -euo pipefail
[ $# -eq 5 ] || { echo "usage: qemu_test.sh WHEEL arm64|armhf SUITE CACHE_DIR NATIVE_PYTHON_DIR" >&2; exit 2; }
wheel=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
arch=$2
suite=$3
mkdir -p "$4"
cache=$(cd "$4" && pwd)/$suite-$arch
native=$(cd "$5" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
root_dir=$(cd "$here/../.." && pwd)
case $arch in
arm64) qemu=qemu-aarch64 ;;
armhf) qemu=qemu-arm ;;
*) echo "qemu_test.sh: $arch: not arm64 or armhf" >&2; exit 2 ;;
esac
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

# The Python of the suite: its interpreter, standard library, ctypes' libffi,
# the C library and libgcc_s (which armhf's Python needs).
fetch_python() {
    rm -rf "$cache"
    mkdir -p "$cache"/apt/{state/lists/partial,cache/archives/partial,sources.list.d,preferences.d} "$cache/debs"
    touch "$cache/apt/state/status" "$cache/apt/preferences"
    echo "deb [arch=$arch] $mirror $suite main" > "$cache/apt/sources.list"
    if ! apt_in_cache apt-get update > "$cache/update.log" 2>&1; then
        echo "qemu_test.sh: SKIP: Debian $suite ($arch) cannot be fetched from $mirror:" >&2
        tail -n 3 "$cache/update.log" >&2
        rm -rf "$cache"
        exit 77
    fi
    python=$(apt_in_cache apt-cache show python3-minimal 2>/dev/null | grep -o 'python3\.[0-9]*-minimal' | sed 's/-minimal//' | head -n 1)
    ffi=$(apt_in_cache apt-cache show "lib$python-stdlib" 2>/dev/null | grep -o 'libffi[0-9]*' | head -n 1)
    (cd "$cache/debs" && apt_in_cache apt-get download "$python-minimal" "lib$python-minimal" "lib$python-stdlib" \
        libc6 libgcc-s1 zlib1g libexpat1 "$ffi" > "$cache/download.log" 2>&1)
    for deb in "$cache"/debs/*.deb; do dpkg -x "$deb" "$sysroot"; done
    rm -rf "$cache/apt/state/lists"  # tens of MB, and the packages are in
    echo "$python" > "$cache/python"
}
[ -f "$cache/python" ] || fetch_python
python=$(cat "$cache/python")
site=$sysroot/usr/lib/python3/dist-packages

# The wheel installed: each file checked against RECORD, then unpacked.
rm -rf "$site/planner" "$site"/pickup_planner-*.dist-info
mkdir -p "$site"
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

boards=("$root_dir/examples/board.txt" "$root_dir/tests/fixtures/stage1/blocked_start.txt"
    "$root_dir/tests/fixtures/odd/six_greens.txt" "$root_dir/tests/fixtures/library/refused_board.txt")
scratch=$(mktemp -d "${TMPDIR:-/tmp}/planner-qemu-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
unset PYTHONPATH PLANNER_LIBRARY
PYTHONPATH=$native PYTHONDONTWRITEBYTECODE=1 /usr/bin/python3 "$here/plan_check.py" "${boards[@]}" > "$scratch/native"
command -v "$qemu" >/dev/null || { echo "qemu_test.sh: no $qemu (Debian: qemu-user)" >&2; exit 1; }
QEMU_LD_PREFIX=$sysroot PYTHONDONTWRITEBYTECODE=1 "$qemu" "$sysroot/usr/bin/$python" -c \
    'import planner, sys; print(sys.version.split()[0], planner.__file__)'
QEMU_LD_PREFIX=$sysroot PYTHONDONTWRITEBYTECODE=1 "$qemu" "$sysroot/usr/bin/$python" "$here/plan_check.py" \
    "${boards[@]}" > "$scratch/$arch"
cmp "$scratch/native" "$scratch/$arch"
echo "$suite $arch ($(sed -n 's/.*\(libc6_[^_]*\).*/\1/p' <<< "$(ls "$cache/debs")")): the same plans as natively"
