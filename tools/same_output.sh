#!/usr/bin/env bash
# Runs two builds of a program that reads the initial grid file (tavrin, or
# pickup) on the same initial grid files, one after the other in the same
# folder, so that the paths they print agree, and compares what they leave
# byte for byte: the files they write, standard output and error, and the
# exit status. Names every file on which they differ; exits 1 when any does.
#   tools/same_output.sh OLD_PROGRAM NEW_PROGRAM FILE...
set -euo pipefail
old=$(realpath "$1")
new=$(realpath "$2")
shift 2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
differing=0
for f in "$@"; do
    for side in old new; do
        dir=$scratch/run
        mkdir "$dir"
        cp "$f" "$dir/输入最初格子1-8.txt"
        status=0
        (cd "$dir" && LC_ALL=C.UTF-8 "${!side}" >stdout 2>stderr) || status=$?
        echo "$status" >"$dir/status"
        rm -rf "${scratch:?}/$side"
        mv "$dir" "$scratch/$side"
    done
    if ! diff -rq "$scratch/old" "$scratch/new" >/dev/null; then
        echo "differs: $f"
        differing=$((differing + 1))
    fi
done
echo "$# files, $differing differing"
[ "$differing" -eq 0 ]
