#!/usr/bin/env bash
# Packs an ARM Linux build into a tar.gz that a user unpacks on the robot's
# computer: everything the build installs (`cmake --install`, stripped: the
# programs in bin/, and any library, header or example the build installs
# beside them), the example board as the initial grid file and the how-tos
# from tools/arm/, in which @name@ stands for the archive's name. The archive
# holds one folder of that name.
#   tools/arm_archive.sh BUILD_DIR BOARD ARCHIVE
set -euo pipefail
build=$(cd "$1" && pwd)
board=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
archive=$(cd "$(dirname "$3")" && pwd)/$(basename "$3")
docs=$(cd "$(dirname "$0")/arm" && pwd)
name=$(basename "$archive" .tar.gz)

stage=$(mktemp -d "${TMPDIR:-/tmp}/planner-archive-XXXXXX")
trap 'rm -rf "$stage"' EXIT
dir=$stage/$name
cmake --install "$build" --prefix "$dir" --strip >/dev/null
cp "$board" "$dir/输入最初格子1-8.txt"
for doc in README.txt 使用说明.txt; do
    sed "s/@name@/$name/g" "$docs/$doc" > "$dir/$doc"
done

rm -f "$archive"
tar -C "$stage" --sort=name --owner=0 --group=0 --numeric-owner -czf "$archive" "$name"
echo "$archive"
