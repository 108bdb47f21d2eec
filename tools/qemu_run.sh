#!/usr/bin/env bash
# Runs an ARM Linux program under qemu-user so that the programs it starts run
# too (pickup starts the four others): in a user and mount namespace of its own,
# where binfmt_misc hands every ARM program of the kind to qemu. Nothing outside
# the namespace changes; Linux 6.7 or later gives each user namespace its own
# binfmt_misc. A dynamically linked program reads its libraries from the cross
# compiler's sysroot.
#   tools/qemu_run.sh qemu-aarch64|qemu-arm PROGRAM [ARGUMENT...]
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: qemu_run.sh qemu-aarch64|qemu-arm PROGRAM [ARGUMENT...]" >&2; exit 2; }
qemu=$1
shift
# The ELF header of a program of the kind and the mask of the bytes that count.
elf_mask='\xff\xff\xff\xff\xff\xff\xff\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
case $qemu in
qemu-aarch64)
    elf_header='\x7f\x45\x4c\x46\x02\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\xb7\x00'
    sysroot=/usr/aarch64-linux-gnu ;;
qemu-arm)
    elf_header='\x7f\x45\x4c\x46\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x28\x00'
    sysroot=/usr/arm-linux-gnueabihf ;;
*)
    echo "qemu_run.sh: $qemu: not qemu-aarch64 or qemu-arm" >&2
    exit 2 ;;
esac
interpreter=$(command -v "$qemu") || { echo "qemu_run.sh: no $qemu (Debian: qemu-user)" >&2; exit 2; }
if readelf -lW "$1" 2>/dev/null | grep -q 'program interpreter'; then
    export QEMU_LD_PREFIX=$sysroot
fi

# Every step execs the next, so the program keeps the process id it was started with.
# shellcheck disable=SC2016  # the inner script reads its arguments itself
exec unshare --user --map-root-user --mount bash -c '
    mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc 2>/dev/null || {
        echo "qemu_run.sh: cannot mount binfmt_misc in a user namespace (needs Linux 6.7 or later)" >&2
        exit 2
    }
    printf "%s" ":$0:M::$1:$2:$3:F" > /proc/sys/fs/binfmt_misc/register
    shift 3
    exec "$@"' "$qemu" "$elf_header" "$elf_mask" "$interpreter" "$@"
