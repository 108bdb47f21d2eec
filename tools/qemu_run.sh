#!/usr/bin/env bash
# Runs an ARM Linux program under qemu-user; a dynamically linked one reads its
# libraries from the cross compiler's sysroot.
#   tools/qemu_run.sh qemu-aarch64|qemu-arm PROGRAM [ARGUMENT...]
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: qemu_run.sh qemu-aarch64|qemu-arm PROGRAM [ARGUMENT...]" >&2; exit 2; }
qemu=$1
shift
case $qemu in
qemu-aarch64) sysroot=/usr/aarch64-linux-gnu ;;
qemu-arm) sysroot=/usr/arm-linux-gnueabihf ;;
*)
    echo "qemu_run.sh: $qemu: not qemu-aarch64 or qemu-arm" >&2
    exit 2 ;;
esac
command -v "$qemu" >/dev/null || { echo "qemu_run.sh: no $qemu (Debian: qemu-user)" >&2; exit 2; }
if readelf -lW "$1" 2>/dev/null | grep -q 'program interpreter'; then
    export QEMU_LD_PREFIX=$sysroot
fi
exec "$qemu" "$@"
